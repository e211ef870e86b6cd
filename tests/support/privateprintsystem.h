#pragma once

#include <string>
#include <sys/types.h>

// A print system of the test's own: a CUPS scheduler with its own folder and Unix socket (no network, no browsing,
// no system configuration read), with one queue that has the PDF printer's driver (Debian's printer-driver-cups-pdf)
// and a device of its own that makes each job into a PDF in the test's folder, as cups-pdf would (cups-pdf itself
// reads its settings only from the system's configuration). It is stopped and removed when the object goes.
//
// Every window test program points the printing library at this scheduler's socket through CUPS_SERVER, set by the
// test main before the library is first used, so a print system of the machine never changes a test's result: with
// no PrivatePrintSystem running, the program sees no printer at all. Run as the superuser, the scheduler runs as the
// unprivileged user "nobody".
class PrivatePrintSystem
{
public:
    PrivatePrintSystem();
    ~PrivatePrintSystem();
    PrivatePrintSystem(const PrivatePrintSystem &) = delete;
    PrivatePrintSystem &operator=(const PrivatePrintSystem &) = delete;

    // Whether the scheduler started: where it cannot (no scheduler installed, a system that refuses it), a test
    // that needs it is skipped with problem() as the reason.
    bool running() const { return m_running; }
    // Empty while all goes well; otherwise what went wrong: the scheduler, the queue, a job that did not arrive.
    const std::string &problem() const { return m_problem; }
    // The queue's name.
    static const char *queue() { return "PDF"; }

    // What the queue's device received, once a job has gone all the way through.
    struct Job
    {
        std::string pdf; // the path of the PDF made of it
        std::string title;
        std::string copies;
        std::string options; // "name=value name=value ..."
    };
    // Waits up to `seconds` for the next job to arrive; false when none did (the scheduler's log says why in
    // problem()).
    bool waitForJob(Job &job, int seconds);

private:
    bool start();
    void stop();
    bool writeFiles();
    bool addQueue();
    std::string logTail() const;

    std::string m_folder; // the folder of CUPS_SERVER's socket
    std::string m_problem;
    pid_t m_scheduler = -1;
    bool m_running = false;
    int m_jobsSeen = 0;
};

// Points the printing library at a socket in `folder` (CUPS_SERVER), where no print system answers until a
// PrivatePrintSystem starts there, and forgets a default queue the environment names. Call it before the library is
// first used.
void PointPrintingAtPrivateSocket(const std::string &folder);
