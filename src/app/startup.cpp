#include "app/startup.h"

#include "app/menu.h"
#include "app/principal.h"
#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "invoicing/productpicker.h"
#include "reports/informes.h"
#include "settings/configuraciones.h"
#include "forms/dialogs.h"
#include "forms/text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The invoice editor picks and shows products in the inventory's windows.
class InventoryProductPicker final : public ProductPicker
{
public:
    std::optional<std::string> pickProduct() override { return Form6->PickProduct(); }
    void showProduct(const std::string &code) override { Form7->ViewStored(code); }
};

InventoryProductPicker g_productPicker;
Store *g_startStore = nullptr; // the store of a start whose working windows are made after the main one shows

} // namespace

namespace {

void createWorkingWindows(Store &store)
{
    Form2 = new TForm2(store, Form1); // the other windows stay above the main window
    Form3 = new TForm3(store, Form1);
    Form4 = new TForm4(store, Form1);
    Form5 = new TForm5(store, Form1);
    Form6 = new TForm6(store, Form1);
    Form7 = new TForm7(store, Form1);
    Form8 = new TForm8(store, Form1);
    Form9 = new TForm9(store, g_productPicker, Form1);
}

// Calls `then` from the event loop once `window` has painted itself for the first time, or after `latest` if it
// is not painted by then (started minimised).
class AfterFirstPaint final : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::chrono::milliseconds latest, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { callOnce(); });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) // called once the paint is done and on the screen
            QTimer::singleShot(0, this, [this] { callOnce(); });
        return false;
    }

private:
    void callOnce()
    {
        if (m_then)
            std::exchange(m_then, nullptr)();
        deleteLater();
    }

    std::function<void()> m_then;
};

} // namespace

void CreateForms(Store &store)
{
    Form1 = new TForm1;
    createWorkingWindows(store);
}

void ShowMainWindowFirst(Store &store, std::chrono::milliseconds latest)
{
    g_startStore = &store;
    Form1 = new TForm1;
    Form1->show();
    new AfterFirstPaint(Form1, latest, [] { MakeWorkingWindowsNow(); });
}

bool MakeWorkingWindowsNow()
{
    if (Form2)
        return true;
    if (!g_startStore)
        return false;
    try {
        createWorkingWindows(*g_startStore);
        return true;
    } catch (const std::exception &error) {
        // Without its data files (conf.txt above all) the program cannot start.
        ShowError(L1(error.what()));
        QCoreApplication::exit(1);
        return false;
    }
}

namespace {
template <typename T> void destroy(T *&form)
{
    delete form;
    form = nullptr;
}
} // namespace

void DestroyForms()
{
    g_startStore = nullptr;
    destroy(FormInformes); // made when first opened
    destroy(Form9);
    destroy(Form8);
    destroy(Form7);
    destroy(Form6);
    destroy(Form5);
    destroy(Form4);
    destroy(Form3);
    destroy(Form2);
    destroy(Form1);
}
