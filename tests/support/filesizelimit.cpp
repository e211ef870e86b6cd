#include "support/filesizelimit.h"

#include <csignal>

bool FileSizeLimit::lowerTo(uint64_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG instead of ending the process
    if (!m_lowered && getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        return false;
    const rlimit lower { static_cast<rlim_t>(bytes), m_saved.rlim_max };
    m_lowered = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    return m_lowered;
}

void FileSizeLimit::restore()
{
    if (m_lowered)
        setrlimit(RLIMIT_FSIZE, &m_saved);
    m_lowered = false;
}
