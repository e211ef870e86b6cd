#pragma once

#include <optional>
#include <string>

// What the invoice editor asks of the inventory's windows, which the program wires in (app/startup.cpp): the
// invoicing windows know no window of another folder.
class ProductPicker
{
public:
    virtual ~ProductPicker() = default;

    // Shows the product list to choose one: the chosen product's code, or nothing when none was chosen.
    virtual std::optional<std::string> pickProduct() = 0;
    // Shows the stored product with that code, read only.
    virtual void showProduct(const std::string &code) = 0;
};
