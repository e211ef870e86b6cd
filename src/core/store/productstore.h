#pragma once

// Products and their categories, products by their code.
class ProductStore
{
public:
    virtual ~ProductStore() = default;
};
