// Invoices saved, modified, abandoned and deleted in a child process that is killed at random moments, and
// stopped at every step of its commits in turn. After each, the start-up recovery runs and the three tables
// must hold one of the states the operations leave between them, never a mix, and every table must open.
//
// The random kills are a thousand (150 in a sanitizer build, where each is several times slower and the
// point is memory errors); ZELTRAV_KILLS=<n> build/tests/test_core_invoicing --gtest_filter='InvoiceKill*' runs
// another number of them.
#include "core/invoicing/invoicesave.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"

#include "invoicefolder.h"
#include "support/killrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Operation = std::function<void(const std::string &folder)>;

std::string stockText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%14.2f", value);
    return text;
}

// A folder of a few hundred invoices, stocks already in the form the invoice writes them.
std::unique_ptr<InvoiceFolder> makeFolder()
{
    std::vector<Product> products;
    for (int i = 0; i < 40; ++i)
        products.push_back({ "P" + std::to_string(i), stockText(500 + i), i % 3 == 0 ? 1 : 0, "10.00", "" });
    std::vector<std::string> numbers;
    std::vector<StoredLine> lines;
    for (int i = 1; i <= 300; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%08d", i);
        numbers.push_back(number);
        for (int k = 0; k < 1 + i % 5; ++k)
            lines.push_back({ number, "P" + std::to_string((i * 7 + k) % 40), "     1.50" });
    }
    return std::make_unique<InvoiceFolder>(products, numbers, lines);
}

void modify(const std::string &folder, const std::string &number, std::vector<InvoiceLine> lines, bool save)
{
    const StockGiveBack given = GiveBackStock(folder, number, LoadInvoiceLines(folder, number));
    if (save) {
        if (SaveInvoice(folder, modification(number, std::move(lines))).status != InvoiceSaveStatus::Saved)
            ::_exit(5);
    } else {
        TakeBackStock(folder, given);
    }
}

void saveNew(const std::string &folder, const std::string &number, std::vector<InvoiceLine> lines)
{
    if (SaveInvoice(folder, newInvoice(number, std::move(lines))).status != InvoiceSaveStatus::Saved)
        ::_exit(5);
}

// Each operation ends with no modification open.
const std::vector<Operation> &operations()
{
    static const std::vector<Operation> ops = {
        [](const std::string &f) {
            saveNew(f, "00000301", { line("P1", "2.00"), line("P2", "3.50"), line("", "1.00") });
        },
        [](const std::string &f) {
            modify(f, "00000301", { line("P1", "1.00"), line("P5", "4.00") }, true);
        },
        [](const std::string &f) { modify(f, "00000002", {}, false); },
        [](const std::string &f) { modify(f, "00000010", { line("P9", "2.50") }, true); },
        [](const std::string &f) {
            if (!DeleteInvoice(f, 1))
                ::_exit(6);
        },
        [](const std::string &f) {
            saveNew(f, "00000302", { line("P3", "1.00"), line("P3", "1.00") });
        },
        [](const std::string &f) {
            modify(f, "00000006", { line("P7", "1.00"), line("P8", "1.00") }, true);
        },
        [](const std::string &f) {
            if (!DeleteInvoice(f, 100))
                ::_exit(6);
        },
    };
    return ops;
}

void runOperations(const std::string &folder)
{
    for (const Operation &op : operations())
        op(folder);
}

bool tablesOpen(const InvoiceFolder &folder)
{
    for (const char *name : { "factura.txt", "items.txt", "inventario.txt" }) {
        TTXTDB table(folder.file(name));
        try {
            if (table.Open() != 0)
                return false;
        } catch (...) {
            return false;
        }
    }
    return true;
}

// What a kill left before recovery: a commit past its record, staged files, a modification open.
struct Leftovers
{
    bool record = false;
    bool staged = false;
    bool openModification = false;
};

Leftovers leftoversOf(const InvoiceFolder &folder)
{
    Leftovers found;
    for (const std::string &name : folder.dir().entries()) {
        found.record = found.record || name == kCommitRecordName;
        found.staged = found.staged || IsStagedFileName(name);
        found.openModification = found.openModification || name == kOpenModificationName;
    }
    return found;
}

struct Tally
{
    int runs = 0;
    int midCommit = 0; // killed with a commit under way: staged files or the intent record present
    int pastRecord = 0; // of which with the intent record in place (completed by recovery)
    int openModification = 0; // killed with a modification open (stock taken back by recovery)
    int mixes = 0;
    int unopenable = 0;
    std::map<int, int> states; // index of the state found: 0 before the first operation
};

// The states between operations, from an undisturbed run.
std::vector<std::vector<std::string>> referenceStates(const InvoiceFolder &start)
{
    std::vector<std::vector<std::string>> states = { start.state() };
    auto folder = makeFolder();
    for (const Operation &op : operations()) {
        op(folder->path());
        states.push_back(folder->state());
    }
    return states;
}

void checkAfterRecovery(InvoiceFolder &folder, const std::vector<std::vector<std::string>> &states, Tally &tally)
{
    const Leftovers left = leftoversOf(folder);
    tally.midCommit += left.record || left.staged ? 1 : 0;
    tally.pastRecord += left.record ? 1 : 0;
    tally.openModification += left.openModification ? 1 : 0;
    RecoverDataFolder(folder.path());
    ++tally.runs;
    const auto state = folder.state();
    int found = -1;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] == state)
            found = static_cast<int>(i);
    if (found < 0)
        ++tally.mixes;
    else
        ++tally.states[found];
    if (!tablesOpen(folder))
        ++tally.unopenable;
    const Leftovers after = leftoversOf(folder);
    EXPECT_FALSE(after.record || after.staged || after.openModification);
}

std::string describe(const Tally &t)
{
    std::string text = "runs " + std::to_string(t.runs) + ", mid-commit " + std::to_string(t.midCommit)
        + " (past the intent record " + std::to_string(t.pastRecord) + "), modification open "
        + std::to_string(t.openModification) + ", mixes " + std::to_string(t.mixes) + ", tables not opening "
        + std::to_string(t.unopenable) + "; states found:";
    for (const auto &[state, count] : t.states)
        text += " S" + std::to_string(state) + "=" + std::to_string(count);
    return text;
}

int g_stopAt = -1;
int g_steps = 0;

class InvoiceKill : public testing::Test
{
private:
    TemporaryFoldersInMemory m_inMemory;
};

void countOrStop(const char *)
{
    if (g_steps++ == g_stopAt)
        ::_exit(0);
}

TEST_F(InvoiceKill, AStopAtEveryCommitStepLeavesAWholeState)
{
    auto start = makeFolder();
    const auto states = referenceStates(*start);
    ASSERT_EQ(states.size(), operations().size() + 1);

    // How many steps the whole run takes.
    {
        auto folder = makeFolder();
        g_steps = 0;
        g_stopAt = -1;
        SetCommitStepHook(countOrStop);
        runOperations(folder->path());
        SetCommitStepHook(nullptr);
    }
    const int steps = g_steps;
    ASSERT_GT(steps, 40);

    Tally tally;
    for (int stop = 0; stop < steps; ++stop) {
        auto folder = makeFolder();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_steps = 0;
            g_stopAt = stop;
            SetCommitStepHook(countOrStop);
            try {
                runOperations(folder->path());
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stop " << stop;
        checkAfterRecovery(*folder, states, tally);
    }
    std::printf("commit steps stopped in turn: %s\n", describe(tally).c_str());
    EXPECT_EQ(tally.mixes, 0);
    EXPECT_EQ(tally.unopenable, 0);
    // Every state between operations was reached (an abandoned modification leaves the state it found).
    std::set<std::vector<std::string>> distinct(states.begin(), states.end());
    EXPECT_EQ(tally.states.size(), distinct.size());
}

TEST_F(InvoiceKill, KillsAtRandomMomentsLeaveAWholeState)
{
    const int kills = KillsToRun(1000, 150);
    auto start = makeFolder();
    const auto states = referenceStates(*start);

    // The kills fall anywhere in the median of five undisturbed runs (and a little after).
    std::vector<std::unique_ptr<InvoiceFolder>> trialFolders;
    const std::chrono::microseconds runTime = MedianRunInChild(5, [&](int) {
        trialFolders.push_back(makeFolder());
        return [path = trialFolders.back()->path()] { runOperations(path); };
    });
    ASSERT_GT(runTime.count(), 0);

    std::mt19937 random(20261215);
    std::uniform_int_distribution<long> delay(0, runTime.count() * 11 / 10);
    Tally tally;
    for (int kill = 0; kill < kills; ++kill) {
        auto folder = makeFolder();
        const std::chrono::microseconds at(delay(random));
        const ChildEnd end = RunInChild([path = folder->path()] { runOperations(path); }, &at);
        ASSERT_TRUE(end.killed) << "the child ended by itself with " << end.exitCode;
        checkAfterRecovery(*folder, states, tally);
    }
    std::printf("random kills (a run takes %ld us): %s\n", static_cast<long>(runTime.count()), describe(tally).c_str());
    EXPECT_EQ(tally.mixes, 0);
    EXPECT_EQ(tally.unopenable, 0);
}

} // namespace
