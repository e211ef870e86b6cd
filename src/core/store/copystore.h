#pragma once

// Dated copies of the data and their restores.
class CopyStore
{
public:
    virtual ~CopyStore() = default;
};
