/*
 * Turns the filter controls above the invoice list into an InvoiceFilter and emits changed when
 * its value differs from the last one. Each control's signal leads to readControls, which reads
 * all of them afresh. The buyer list is filled late: setBuyers keeps the names in m_buyers, and
 * listBuyers puts them into the box when the user turns to it, or at once if the box is already in
 * use. Code that changes several controls blocks their signals and calls readControls once itself.
 */
#include "invoicing/invoicelistfilters.h"

#include "core/invoicing/buyernames.h"
#include "core/util/dates.h"
#include "core/util/sortkeys.h"
#include "forms/datebox.h"
#include "forms/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

namespace {

// A drop-down list that says when the user is about to use it: by the keyboard or by the mouse.
class BuyerComboBox : public QComboBox
{
public:
    BuyerComboBox(QWidget *parent, std::function<void()> beforeUse)
        : QComboBox(parent)
        , m_beforeUse(std::move(beforeUse))
    {
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // Runs before the base class acts, so the entries are there when the box first reacts to a
        // key; showPopup does the same for the opening list.
        m_beforeUse();
        QComboBox::focusInEvent(event);
    }
    void showPopup() override
    {
        m_beforeUse();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforeUse;
};

QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    // The buddy makes the caption's Alt key move to the control.
    label->setBuddy(buddy);
    return label;
}

} // namespace

InvoiceListFilters::InvoiceListFilters(QWidget *parent)
    : QWidget(parent)
    , EditDesde(NewDateBox(this, QStringLiteral("EditDesde")))
    , EditHasta(NewDateBox(this, QStringLiteral("EditHasta")))
    , ComboComprador(new BuyerComboBox(this, [this] { listBuyers(); }))
    , CheckSaldo(new QCheckBox(QStringLiteral("Sólo con &saldo"), this))
{
    setObjectName(QStringLiteral("PanelFiltros"));
    ComboComprador->setObjectName(QStringLiteral("ComboComprador"));
    ComboComprador->setMinimumContentsLength(18);
    // The width follows the 18 characters set above, not the longest buyer name, so a long name
    // cannot stretch the panel.
    ComboComprador->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboComprador->addItem(QStringLiteral("(todos)"));
    CheckSaldo->setObjectName(QStringLiteral("CheckSaldo"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->addWidget(caption(this, QStringLiteral("&Desde"), EditDesde));
    row->addWidget(EditDesde);
    row->addWidget(caption(this, QStringLiteral("&Hasta"), EditHasta));
    row->addWidget(EditHasta);
    row->addWidget(caption(this, QStringLiteral("C&omprador"), ComboComprador));
    row->addWidget(ComboComprador, 1);
    row->addWidget(CheckSaldo);

    // Connected last: adding the first entry above already changes the box's index, which would
    // otherwise set off a reading of the controls during construction.
    for (QLineEdit *box : { EditDesde, EditHasta })
        connect(box, &QLineEdit::textChanged, this, [this] { readControls(); });
    connect(ComboComprador, &QComboBox::currentIndexChanged, this, [this] { readControls(); });
    connect(CheckSaldo, &QCheckBox::toggled, this, [this] { readControls(); });
}

void InvoiceListFilters::setBuyers(std::shared_ptr<const BuyerNames> names)
{
    m_buyers = std::move(names);
    // A chosen buyer has to be looked up in the new names at once, since the filter depends on it.
    // Otherwise the names wait for the first use of the box.
    if (ComboComprador->hasFocus() || ComboComprador->currentIndex() > 0)
        listBuyers();
}

void InvoiceListFilters::listBuyers()
{
    // Nothing is waiting, so the entries are up to date; later visits to the box cost nothing.
    if (!m_buyers)
        return;
    const BuyerNames &names = *m_buyers;
    // Read before the box is cleared, so that the same buyer can be chosen again afterwards.
    const QString chosen = ComboComprador->currentData().toString();
    std::vector<std::pair<std::string, std::string>> buyers; // code, name
    buyers.reserve(names.size());
    names.forEach([&](const std::string &code, const std::string &name) { buyers.emplace_back(code, name); });
    // Each entry starts with its code, by which the keyboard finds it: the codes in a person's order.
    std::sort(buyers.begin(), buyers.end(), [](const auto &a, const auto &b) { return NaturalLess(a.first, b.first); });
    // Clearing and refilling move the current index, and each move would otherwise filter the list
    // by a passing choice.
    const QSignalBlocker quiet(ComboComprador);
    ComboComprador->clear();
    ComboComprador->addItem(QStringLiteral("(todos)"));
    // The bare code is stored as the entry's data, and the filter and the search for the earlier
    // choice use that rather than the text.
    for (const auto &[code, name] : buyers)
        ComboComprador->addItem(L1(code) + QStringLiteral(" - ") + L1(name), L1(code));
    // A buyer no longer among the names is not found, and the choice falls back to the first
    // entry, all buyers.
    ComboComprador->setCurrentIndex(std::max(0, ComboComprador->findData(chosen)));
    // Marks the names as used. It must follow the last use of names, which refers to the same
    // object.
    m_buyers.reset();
    // The blocked box reported nothing, so a choice that was lost is picked up here.
    readControls();
}

void InvoiceListFilters::clearAll()
{
    // With all four silent, clearing them causes at most one changed signal instead of one for
    // each control.
    const QSignalBlocker quietFrom(EditDesde), quietTo(EditHasta), quietBuyer(ComboComprador), quietBalance(CheckSaldo);
    EditDesde->clear();
    EditHasta->clear();
    ComboComprador->setCurrentIndex(0);
    CheckSaldo->setChecked(false);
    readControls();
}

void InvoiceListFilters::readControls()
{
    InvoiceFilter filter;
    // Emptied first, because any text in it after the two readings marks the filter as having an
    // unreadable day.
    m_problem.clear();
    filter.from = ReadDateBox(EditDesde, QStringLiteral("Desde"), m_problem);
    filter.to = ReadDateBox(EditHasta, QStringLiteral("Hasta"), m_problem);
    filter.unreadableDay = !m_problem.isEmpty();
    filter.buyer = ToL1(ComboComprador->currentData().toString());
    filter.onlyWithBalance = CheckSaldo->isChecked();
    const bool same = filter == m_filter;
    // Stored before the signal, so that a receiver asking for the filter gets the new one.
    m_filter = filter;
    if (!same)
        emit changed();
}
