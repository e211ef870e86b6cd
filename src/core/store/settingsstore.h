#pragma once

// The shop's settings.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
};
