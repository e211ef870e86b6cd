#pragma once

// The rows of the client, product and invoice lists, read in one pass for the list windows.
class ListStore
{
public:
    virtual ~ListStore() = default;
};
