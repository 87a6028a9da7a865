#pragma once

#include "platform/RegistryBackend.h"

#include <QSettings>

// The settings store in the Windows registry below HKEY_CURRENT_USER, through QSettings'
// native format (integers become DWORD values, texts REG_SZ). Windows only.
class NativeRegistry : public RegistryBackend
{
public:
    NativeRegistry();

    static QString rootName();

    QString load() override;
    bool valuesLost() const override { return false; }
    bool hasKey(const QString &keyPath) const override;
    std::optional<StoreValue> value(const QString &path) const override;
    void setValue(const QString &path, const StoreValue &value) override;
    bool commit(QString *error = nullptr) override;

private:
    mutable QSettings m_settings;
    bool m_pending = false;
};
