#pragma once

// Clients and providers, by their code.
class ClientStore
{
public:
    virtual ~ClientStore() = default;
};
