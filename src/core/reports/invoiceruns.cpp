#include "core/reports/invoiceruns.h"

#include "core/records/fields.h"

#include <unordered_set>

namespace {

// Whether a run's number was met before. The file normally holds its numbers in ascending order: a number above
// every earlier one is new at a glance, and the set of earlier numbers is built only when one comes out of order.
class NumbersMet
{
public:
    bool isNew(std::string_view number, const std::vector<InvoiceRun> &runs)
    {
        if (runs.empty() || number > m_largest) {
            m_largest = number;
            return true;
        }
        if (!m_built) {
            for (const InvoiceRun &run : runs)
                m_met.insert(run.number);
            m_built = true;
        }
        return !m_met.contains(number);
    }
    void add(std::string_view number)
    {
        if (m_built)
            m_met.insert(number);
    }

private:
    std::string_view m_largest;
    std::unordered_set<std::string_view> m_met;
    bool m_built = false;
};

} // namespace

std::vector<InvoiceRun> FirstRunsOfInvoices(const InvoiceLineTable &items)
{
    std::vector<InvoiceRun> runs;
    NumbersMet met;
    const int32_t count = items.count();
    const DataTable::FieldPlace numbers = items.data().place(InvoiceLineField::Number);
    for (int32_t record = 1; record <= count;) {
        const std::string_view number = items.data().view(record, numbers);
        int32_t end = record + 1;
        while (end <= count && items.data().view(end, numbers) == number)
            ++end;
        if (met.isNew(number, runs)) {
            runs.push_back({ number, { record, end - record } });
            met.add(number);
        }
        record = end;
    }
    return runs;
}
