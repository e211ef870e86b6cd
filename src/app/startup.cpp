#include "app/startup.h"

#include "app/menu.h"
#include "app/principal.h"
#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "reports/informes.h"
#include "settings/configuraciones.h"

void CreateForms(Store &store)
{
    Form1 = new TForm1;
    Form2 = new TForm2(store, Form1); // the other windows stay above the main window
    Form3 = new TForm3(store, Form1);
    Form4 = new TForm4(store, Form1);
    Form5 = new TForm5(store, Form1);
    Form6 = new TForm6(store, Form1);
    Form7 = new TForm7(store, Form1);
    Form8 = new TForm8(store, Form1);
    Form9 = new TForm9(store, Form1);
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
