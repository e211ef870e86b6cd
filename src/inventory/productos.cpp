#include "inventory/productos.h"

#include "core/invoicing/boxrules.h"
#include "core/records/product.h"
#include "core/store/datafiles.h"
#include "core/datastore/productstore.h"
#include "core/datastore/store.h"
#include "core/util/amounts.h"
#include "core/util/errors.h"
#include "forms/amountedit.h"
#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/cuttexttips.h"
#include "forms/datebox.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/help.h"
#include "forms/damagereport.h"
#include "forms/pictures.h"
#include "forms/showncontents.h"
#include "forms/text.h"
#include "inventory/locationpicture.h"
#include "resources/zeltravstrconst.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>

#include <string_view>
#include <utility>

TForm7 *Form7 = nullptr;

namespace {

const QSize kClientSize(550, 383);
constexpr std::string_view kPictureFolder = "images"; // in the data folder

// Members of the product that are plain boxes: the comments and the location text.
struct TextBox
{
    std::string Product::*member;
    TEdit *TForm7::*box;
};

std::vector<std::string> itemsOf(const QComboBox *box)
{
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(box->count()));
    for (int i = 0; i < box->count(); ++i)
        items.push_back(ToL1(box->itemText(i)));
    return items;
}

} // namespace

TForm7::TForm7(Store &store, QWidget *parent)
    : Form(QStringLiteral("Form7"), parent)
    , m_store(store)
{
    SetCaption(QStringLiteral("Productos"));
    setFixedSize(kClientSize);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    KeyPreview = true; // Enter anywhere presses the default button
    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, kClientSize.width(), 312);
    createGeneralPage();
    createDetailsPage();
    createButtons();
    ShowCutTextsWhole(this);
    Form7CREATE();
    OnAccept = [this] { return saveProduct(); };
}

bool TForm7::CreateNew()
{
    return showModal(Mode::New, {}, rsnuevo);
}

bool TForm7::EditStored(const std::string &code)
{
    return showModal(Mode::Modify, code, rsmodificar);
}

void TForm7::ViewStored(const std::string &code)
{
    showModal(Mode::View, code, rsver);
}

bool TForm7::showModal(Mode mode, const std::string &code, const QString &caption)
{
    m_mode = mode;
    m_code = code;
    SetCaption(caption);
    return ShowModal() == mrOk;
}

void TForm7::Form7CREATE()
{
    Bitbtn1->SetCaption(rsaaceptar);
    Bitbtn2->SetCaption(rsacerrar);
    Bitbtn3->SetCaption(rsaayuda);
    Togglebox1->setText(rsavisarex);
    Togglebox1->setAccessibleName(rsavisarex);
    Togglebox2->setText(rsfactex);
    Togglebox2->setAccessibleName(rsfactex);
    Groupbox1->setProperty("Tag", 1);
    fillPictureList();
    // A file that cannot be read is reported and the program still starts, with that list empty.
    RunGuarded([this] { readCategories(); });
    loadLocationPicture();
    LabelNP1->clear();
    LabelNP2->clear();
    LabelNP3->clear();
}

// The product pictures: "Seleccione" (no picture) then every images/*.xpm in directory order, or the notice
// that there is none as the only item.
void TForm7::fillPictureList()
{
    Listbox1->clear();
    const std::vector<std::string> names = ListPictureNames(m_store.folder().file(kPictureFolder));
    if (names.empty()) {
        Listbox1->addItem(rsdirvacio);
        return;
    }
    Listbox1->addItem(rsselection);
    for (const std::string &name : names)
        Listbox1->addItem(SystemText(name));
}

void TForm7::readCategories()
{
    FileDamage damage;
    const std::vector<std::string> stored = m_store.products().categoryNames(damage);
    ReportDamage(damage);
    QStringList names;
    for (const std::string &name : stored)
        names << L1(name);
    Combobox1->addItems(names);
    Combobox1->setCurrentIndex(-1);
    Combobox1->setEditText(rsselection);
}

// A location picture that cannot be read leaves an empty frame, said once at start; marks still work.
void TForm7::loadLocationPicture()
{
    try {
        Image2->setPicture(LoadPixmapFile(SystemText(m_store.folder().file(kLocationPictureFile))));
    } catch (const std::exception &error) {
        ShowError(L1(error.what()));
    }
}

bool TForm7::showsStoredProduct() const
{
    return m_mode != Mode::New;
}

// A stored product is shown only when its code names one: one that is gone is said, and the window stays
// closed rather than open as if the product were empty.
bool TForm7::OpenQuery()
{
    m_checkedProduct.reset();
    if (!showsStoredProduct())
        return true;
    FileDamage damage;
    m_checkedProduct = m_store.products().product(m_code, damage); // the showing shows it, without reading again
    ReportDamage(damage);
    if (!m_checkedProduct)
        sayProductGone();
    return m_checkedProduct.has_value();
}

void TForm7::sayProductGone() const
{
    ShowError(QStringLiteral("Ese producto ya no está en inventario.txt (código %1): no se muestra ni se guarda.")
                  .arg(L1(m_code)));
}

void TForm7::FormShow()
{
    // Also when the opening fails on the way: the window then shows what it could read.
    const auto rememberShown = qScopeGuard([this] { m_openedContents = shownContents(); });
    readProviders();
    if (showsStoredProduct()) {
        EditCodigo->setEnabled(false);
        if (m_checkedProduct)
            openProduct(*std::exchange(m_checkedProduct, std::nullopt));
    } else {
        clearProduct();
    }
    EnableProductFields(m_mode != Mode::View);
    Bitbtn2->setFocus();
}

// The providers are read in one pass: their codes fill the three lists, and every name is kept for the
// labels under the boxes.
void TForm7::readProviders()
{
    FileDamage damage;
    m_providers = m_store.products().providers(damage);
    ReportDamage(damage);
    QStringList codes;
    for (const std::string &code : m_providers.providerCodes)
        codes << L1(code);
    for (QComboBox *box : { Combobox2, Combobox3, Combobox4 }) {
        box->clear();
        box->addItems(codes);
    }
}

namespace {
const TextBox kCommentBoxes[] = {
    { &Product::comment1, &TForm7::EditC1 },
    { &Product::comment2, &TForm7::EditC2 },
    { &Product::comment3, &TForm7::EditC3 },
    { &Product::location, &TForm7::EditUbi },
};

// An amount box filled by the program runs its change handler also when the text did not change, so that a
// box is never left empty even when it was empty before.
void fillAmount(TEdit *box, const QString &text)
{
    const QString before = box->text();
    box->setText(text);
    if (box->text() == before)
        emit box->textChanged(box->text());
}
} // namespace

// The controls in the order that lets the stored prices win over the ones computed from cost and mark-ups.
void TForm7::openProduct(const Product &product)
{
    EditCodigo->setText(L1(product.code));
    EditDesc->setText(L1(product.description));
    fillAmount(EditCosto, L1(product.cost));
    fillAmount(EditUtil1, L1(product.markup1));
    fillAmount(EditUtil2, L1(product.markup2));
    fillAmount(EditPrecio1, L1(product.price1));
    fillAmount(EditPrecio2, L1(product.price2));
    EditCod_Fab->setText(L1(product.makerCode));
    Radiogroup1Items->setExclusive(false);
    Radiogroup1Fisico->setChecked(product.type == 0);
    Radiogroup1Servicio->setChecked(product.type == 1);
    Radiogroup1Items->setExclusive(true);
    Togglebox2->setChecked(product.sellWithoutStock);
    fillAmount(Edit10, L1(product.stock));
    fillAmount(Edit11, L1(product.minimumStock));
    Togglebox1->setChecked(product.warnExpiry);
    EditFE->setText(L1(product.expiry));
    for (const TextBox &text : kCommentBoxes)
        (this->*text.box)->setText(L1(product.*text.member));
    Image2->Marks.read(product);
    Image2->update();
    const QString category = L1(product.category);
    const int item = Combobox1->findText(category, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    Combobox1->setCurrentIndex(item);
    Combobox1->setEditText(category);
    chooseProvider(Combobox2, L1(product.provider1));
    chooseProvider(Combobox3, L1(product.provider2));
    chooseProvider(Combobox4, L1(product.provider3));
    m_storedPicture = product.picture;
    choosePicture(L1(product.picture));
    for (TEdit *box : findChildren<TEdit *>())
        box->setCursorPosition(0); // long values show their beginning
}

void TForm7::clearProduct()
{
    EditCodigo->setEnabled(true);
    EditCodigo->setText(QStringLiteral("CODE"));
    EditDesc->clear();
    for (TEdit *box : { EditCosto, EditUtil1, EditUtil2, EditPrecio1, EditPrecio2 })
        fillAmount(box, QString());
    EditCod_Fab->clear();
    Radiogroup1Fisico->setChecked(true);
    Togglebox1->setChecked(false);
    Togglebox2->setChecked(false);
    fillAmount(Edit10, QString());
    fillAmount(Edit11, QString());
    EditFE->clear();
    for (const TextBox &text : kCommentBoxes)
        (this->*text.box)->clear();
    Image2->Marks.clear();
    Image2->update();
    for (QComboBox *box : { Combobox1, Combobox2, Combobox3, Combobox4 }) {
        box->setCurrentIndex(-1);
        box->setEditText(rsselection);
    }
    for (int slot = 1; slot <= 3; ++slot)
        ShowProviderName(slot);
    m_storedPicture.clear();
    Listbox1->setCurrentRow(0);
}

void TForm7::chooseProvider(QComboBox *box, const QString &code)
{
    const int item = FindItemIgnoringAsciiCase(itemsOf(box), ToL1(code));
    box->setCurrentIndex(item);
    box->setEditText(item >= 0 ? code : rsselection);
    ShowProviderName(box->property("Tag").toInt());
}

// The entry of the stored picture name (ASCII letters compared without regard to case), or "Seleccione".
void TForm7::choosePicture(const QString &name)
{
    std::vector<std::string> items;
    for (int i = 1; i < Listbox1->count(); ++i)
        items.push_back(ToL1(Listbox1->item(i)->text()));
    const bool hasPictures = Listbox1->count() > 1 || Listbox1->item(0)->text() != rsdirvacio;
    const int found = hasPictures ? FindItemIgnoringAsciiCase(items, ToL1(name)) : -1;
    Listbox1->setCurrentRow(found + 1);
}

void TForm7::EnableProductFields(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *> { EditDesc, EditCosto, EditUtil1, EditUtil2, EditPrecio1,
             EditPrecio2, Radiogroup1, EditCod_Fab, Panel1, Panel2, Groupbox2, Groupbox3, Groupbox4, Groupbox5 })
        control->setEnabled(enabled);
    Groupbox1->setProperty("Tag", enabled ? 1 : 0);
    Groupbox1->setEnabled(enabled);
}

// The location marks are drawn over the picture, not held by a control: they count as shown contents too.
QStringList TForm7::shownContents() const
{
    QStringList contents = ShownContents(this);
    for (uint8_t i = 0; i < Image2->Marks.count; ++i)
        contents << QStringLiteral("%1,%2").arg(Image2->Marks.points[i].x).arg(Image2->Marks.points[i].y);
    return contents;
}

bool TForm7::userChangedSomething() const
{
    return shownContents() != m_openedContents;
}

// Closing without a save asks first when the user changed something; No keeps the window with all it shows.
bool TForm7::CloseQuery()
{
    if (ModalResult() == mrOk || m_mode == Mode::View || !userChangedSomething())
        return true;
    return AskDiscardChanges();
}

void TForm7::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Enter presses the focused button, or else the default button.
    auto *focused = qobject_cast<QAbstractButton *>(focusWidget());
    (focused ? focused : Bitbtn1)->click();
    key = 0;
}

bool TForm7::writesProduct() const
{
    return m_mode != Mode::View;
}

// Aceptar's save: false keeps the window open with the user's input.
bool TForm7::saveProduct()
{
    if (!writesProduct())
        return true;
    if (!applyBoxRules())
        return false;
    FileDamage damage;
    const ProductStore::Change change = m_mode == Mode::New
        ? m_store.products().addProduct(shownProduct(), damage)
        : m_store.products().replaceProduct(m_code, shownProduct(), damage);
    ReportDamage(damage); // a file that did not read whole is never written
    switch (change) {
    case ProductStore::Change::Done:
        return true;
    case ProductStore::Change::KeyExists:
        ShowInfo(QStringLiteral("El Código ya existe."));
        return false;
    case ProductStore::Change::KeyMissing:
        sayProductGone();
        return false;
    case ProductStore::Change::NotWritable:
        return false;
    }
    return false;
}

Product TForm7::shownProduct() const
{
    Product product;
    product.code = ToL1(EditCodigo->text());
    product.description = ToL1(EditDesc->text());
    product.cost = ToL1(EditCosto->text());
    product.markup1 = ToL1(EditUtil1->text());
    product.markup2 = ToL1(EditUtil2->text());
    product.price1 = ToL1(EditPrecio1->text());
    product.price2 = ToL1(EditPrecio2->text());
    product.makerCode = ToL1(EditCod_Fab->text());
    product.type = Radiogroup1Items->checkedId();
    product.sellWithoutStock = Togglebox2->isChecked();
    product.stock = ToL1(Edit10->text());
    product.minimumStock = ToL1(Edit11->text());
    product.warnExpiry = Togglebox1->isChecked();
    product.expiry = ToL1(EditFE->text());
    for (const TextBox &text : kCommentBoxes)
        product.*text.member = ToL1((this->*text.box)->text());
    Image2->Marks.write(product);
    product.category = ToL1(Combobox1->currentText());
    product.provider1 = ToL1(Combobox2->currentText());
    product.provider2 = ToL1(Combobox3->currentText());
    product.provider3 = ToL1(Combobox4->currentText());
    const QListWidgetItem *picture = Listbox1->currentItem();
    product.picture
        = PictureNameToStore(ToL1(picture ? picture->text() : QStringLiteral("Sin imagen")), m_storedPicture);
    return product;
}

void TForm7::Bitbtn3CLICK()
{
    ShowHelp(m_store, QStringLiteral("#6._Creando_un_producto_nuevo"));
}

// The code characters (boxrules.h); letters show in upper case.
void TForm7::EditCodigoKEYPRESS(QChar &key)
{
    if (key.unicode() > 0xFF || !IsCodeChar(static_cast<char>(key.unicode()), CodeAlphabet::Product))
        key = QChar();
}

// A product is never saved without a code.
void TForm7::EditCodigoEXIT()
{
    const QString ruled = L1(RuledCode(ToL1(EditCodigo->text()), CodeAlphabet::Product));
    if (ruled != EditCodigo->text())
        EditCodigo->setText(ruled);
}

void TForm7::EditCostoCHANGE()
{
    CheckAmountEdit(EditCosto);
    EditUtil1CHANGE();
    EditUtil2CHANGE();
}

void TForm7::EditUtil1CHANGE()
{
    CheckAmountEdit(EditUtil1);
    EditPrecio1->setText(L1(ProductPrice(ToL1(EditCosto->text()), ToL1(EditUtil1->text()))));
}

void TForm7::EditUtil2CHANGE()
{
    CheckAmountEdit(EditUtil2);
    EditPrecio2->setText(L1(ProductPrice(ToL1(EditCosto->text()), ToL1(EditUtil2->text()))));
}

bool TForm7::EditFEEXIT()
{
    return ApplyDateRule(EditFE);
}

void TForm7::showPageOf(QWidget *box)
{
    for (int page = 0; page < Notebook1->count(); ++page)
        if (Notebook1->widget(page)->isAncestorOf(box))
            Notebook1->setCurrentIndex(page);
}

// The code, expiry and amount boxes' rules, as leaving the boxes runs them: Enter and Alt+A press Aceptar
// without leaving the box the caret is in. A refused date stops the save with the caret in its box.
bool TForm7::applyBoxRules()
{
    if (EditCodigo->isEnabled())
        EditCodigoEXIT();
    FinishAmountBoxes(this);
    if (!EditFEEXIT()) {
        showPageOf(EditFE);
        EditFE->setFocus();
        return false;
    }
    return true;
}

void TForm7::Combobox2CHANGE(QComboBox *box)
{
    ShowProviderName(box->property("Tag").toInt());
}

void TForm7::ShowProviderName(int slot)
{
    const std::pair<QComboBox *, QLabel *> boxes[]
        = { { Combobox2, LabelNP1 }, { Combobox3, LabelNP2 }, { Combobox4, LabelNP3 } };
    if (slot < 1 || slot > 3)
        return;
    const auto &[box, name] = boxes[slot - 1];
    name->setText(L1(m_providers.nameOf(ToL1(box->currentText()))));
}

// The category whose item the box shows: the chosen item, or the item equal to the text typed. Deleting by
// position then always deletes the category the user sees.
int TForm7::chosenCategory() const
{
    const QString text = Combobox1->currentText();
    const int current = Combobox1->currentIndex();
    if (current >= 0 && Combobox1->itemText(current) == text)
        return current;
    return Combobox1->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void TForm7::Button1CLICK()
{
    const QString name = Combobox1->currentText();
    FileDamage damage;
    const ProductStore::Change change = m_store.products().addCategory(ToL1(name), damage);
    ReportDamage(damage);
    if (change == ProductStore::Change::KeyExists)
        ShowError(rsexist + name);
    if (change != ProductStore::Change::Done)
        return; // the list shows the new item only once the file holds it
    Combobox1->addItem(name);
    Combobox1->setCurrentIndex(Combobox1->count() - 1);
    ShowInfo(rsanadido);
}

void TForm7::Button2CLICK()
{
    const int item = chosenCategory();
    if (item < 0) {
        ShowInfo(rsnoselected);
        return;
    }
    if (!AskConfirm(rsdeletereg + QStringLiteral("\nCategoría ") + Combobox1->itemText(item), ConfirmDefault::No))
        return;
    FileDamage damage;
    // By its name: the category the user sees goes, never one that took its place in the file meanwhile.
    const ProductStore::Change change = m_store.products().deleteCategory(ToL1(Combobox1->itemText(item)), damage);
    ReportDamage(damage);
    if (change == ProductStore::Change::NotWritable)
        return;
    if (change != ProductStore::Change::Done) {
        ShowError(rsnodeleted);
        return;
    }
    Combobox1->removeItem(item);
    Combobox1->setCurrentIndex(-1);
    Combobox1->setEditText(rsselection);
}

void TForm7::ShowProductImage()
{
    const int row = Listbox1->currentRow();
    if (row <= 0) {
        Image1->hide();
    } else {
        Image1->show();
        const QString file = SystemText(m_store.folder().file(kPictureFolder)) + QLatin1Char('/')
            + Listbox1->item(row)->text() + QStringLiteral(".xpm");
        try {
            Image1->setPixmap(LoadPixmapFile(file));
        } catch (const std::exception &error) {
            Image1->clear(); // an empty frame, and the reason once
            ShowError(L1(error.what()));
        }
    }
    Groupbox1->setEnabled(Groupbox1->property("Tag").toInt() != 0);
}

void TForm7::Image2MOUSEDOWN(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::RightButton) {
        Image2->Marks.clear();
        Image2->update();
    } else if (button == Qt::LeftButton) {
        Image2->Marks.add(x, y); // a fourth mark is refused
        Image2->update();
    }
}
