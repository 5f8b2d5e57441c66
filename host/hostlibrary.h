#pragma once

#include <QString>

#include <cstdint>

struct pg_conn;

// The module's shared library, loaded and called the way the ERP client does it.
class HostLibrary final {
public:
    // Throws HostError when the library or one of its exports cannot be found.
    explicit HostLibrary(const QString& path);
    ~HostLibrary();
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;

    void DBSync(pg_conn* handle) { m_dbSync(0, handle, 0); }
    void executaConfirmaCompra(bool modal) { m_executa(0, modal ? 1 : 0); }
    // The host's last call before it unloads the library.
    void LibExit();

    // The library beside the running executable.
    [[nodiscard]] static QString defaultPath();

private:
    void* m_handle = nullptr;
    void (*m_dbSync)(intptr_t, void*, intptr_t) = nullptr;
    void (*m_executa)(intptr_t, intptr_t) = nullptr;
    void (*m_libExit)() = nullptr;
    bool m_exited = false;
};
