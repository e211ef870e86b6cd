// The monkey: seeded random walks over the whole program with the real message boxes and the real modal loops.
// A walk passes when the program neither crashes nor stalls, no sanitizer speaks, and every data file still
// opens cleanly afterwards with every record of its width.
//
//   ZELTRAV_MONKEY_SEED    the first seed (default 1)
//   ZELTRAV_MONKEY_SEEDS   how many walks, one per seed from the first (default 1)
//   ZELTRAV_MONKEY_EVENTS  steps of each walk (default 2000)
//
// A failure prints the seed, the step and the last actions; the two variables replay the walk up to that step.
#include "monkey/monkey.h"

#include "app/principal.h"
#include "app/startup.h"
#include "core/store/txtdb.h"
#include "core/util/dates.h"
#include "core/util/environment.h"
#include "forms/clock.h"
#include "forms/dialogs.h"
#include "forms/launcher.h"
#include "forms/pagepreview.h"
#include "support/programdir.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Any report of the undefined-behaviour checker ends the walk, so that it cannot pass with one in its log.
extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
#endif

namespace {

constexpr int kStallSeconds = 60;

uint64_t environmentNumber(const char *name, uint64_t fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

void writeState()
{
    const char *state = Monkey::state();
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, state, std::strlen(state));
}

void onFatalSignal(int signal)
{
    writeState();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Says where the walk was when the program dies: from the sanitizer's report, or from the signal that kills it.
void reportTheWalkOnDeath()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(writeState);
#else
    for (const int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        std::signal(signal, onFatalSignal);
#endif
}

// Ends the program with the walk's state when the walk stops moving: a loop that never returns, or a window
// that waits for something that never comes.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    void watch()
    {
        uint64_t seen = MonkeyProgress();
        auto lastMove = std::chrono::steady_clock::now();
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; })) {
            const uint64_t now = MonkeyProgress();
            if (now != seen) {
                seen = now;
                lastMove = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastMove > std::chrono::seconds(kStallSeconds)) {
                std::fprintf(stderr, "The walk stalled for %d seconds.\n", kStallSeconds);
                writeState();
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

// Every table opens as the program opens it, with its whole header and every record of the record width.
void expectTablesWhole()
{
    for (const char *name :
        { "conf.txt", "clientes.txt", "inventario.txt", "categoria.txt", "factura.txt", "items.txt" }) {
        SCOPED_TRACE(name);
        TTXTDB table(name);
        int32_t opened = -1;
        EXPECT_NO_THROW(opened = table.Open());
        EXPECT_EQ(opened, 0);
        EXPECT_TRUE(table.OpenedCleanly());
        for (int32_t record = 1; record <= table.recordCount(); ++record)
            EXPECT_EQ(table.lines()[static_cast<size_t>(record)].size(), static_cast<size_t>(table.recordWidth()))
                << "record " << record;
    }
}

// The seams a walk keeps: a fixed day, no browser started, no file and no printer chosen. Everything else is real.
class KeptSeams
{
public:
    KeptSeams()
    {
        SetClockHook([] { return EncodeDate(2026, 12, 15); });
        SetLauncherHook([](const std::vector<std::string> &) { return true; });
        SetFileDialogHook([](const QString &, const QString &) { return QString(); });
        SetPrintDialogHook([](QPrinter *) { return false; });
    }
    ~KeptSeams()
    {
        SetClockHook({});
        SetLauncherHook({});
        SetFileDialogHook({});
        SetPrintDialogHook({});
    }
};

// The test platform's notes on what it cannot do (raise a window, size hints) say nothing about the program.
QtMessageHandler g_qtMessages = nullptr;
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support"))
        || message.startsWith(QStringLiteral("Mouse event")))
        return;
    g_qtMessages(type, context, message);
}

TEST(Monkey, randomWalksLeaveTheProgramRunningAndEveryDataFileWhole)
{
    g_qtMessages = qInstallMessageHandler(withoutPlatformNotes);
    const uint64_t firstSeed = environmentNumber("ZELTRAV_MONKEY_SEED", 1);
    const uint64_t seeds = environmentNumber("ZELTRAV_MONKEY_SEEDS", 1);
    const int events = static_cast<int>(environmentNumber("ZELTRAV_MONKEY_EVENTS", 2000));
    reportTheWalkOnDeath();
    const Watchdog watchdog;
    const KeptSeams seams;
    for (uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QElapsedTimer clock;
        clock.start();
        ProgramDir dir;
        SetDataFolder(dir.path().toStdString()); // as the program's start does: the settings window goes back to it
        CreateForms(dir.store());
        Form1->show();
        Monkey monkey(seed, events);
        monkey.run();
        EXPECT_TRUE(monkey.woundDown()) << Monkey::state();
        EXPECT_EQ(monkey.steps(), events);
        DestroyForms();
        expectTablesWhole();
        std::fprintf(stderr, "monkey seed %llu: %d events in %.1f s; steps by window: %s\n",
            static_cast<unsigned long long>(seed), monkey.steps(), static_cast<double>(clock.elapsed()) / 1000.0,
            qPrintable(monkey.windowsVisited()));
        if (HasFailure()) {
            std::fprintf(stderr, "%s", Monkey::state());
            break;
        }
    }
}

} // namespace
