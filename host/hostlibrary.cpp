#include "hostlibrary.h"

#include "hostsession.h"

#include <QCoreApplication>

#include <dlfcn.h>

namespace {

template <class F> F symbol(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (!address)
        throw HostError(QString("the library has no export %1").arg(name).toStdString());
    return reinterpret_cast<F>(address);
}

} // namespace

HostLibrary::HostLibrary(const QString& path) {
    // Qt keeps pointers into every library that used it (meta types, post routines), so the
    // code stays mapped after dlclose; unmapping it would crash the client at its exit.
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle)
        throw HostError(QString("cannot load %1: %2").arg(path, dlerror()).toStdString());
    try {
        m_dbSync = symbol<decltype(m_dbSync)>(m_handle, "DBSync");
        m_executa = symbol<decltype(m_executa)>(m_handle, "executa_confirma_compra");
        m_libExit = symbol<decltype(m_libExit)>(m_handle, "LibExit");
    } catch (...) {
        dlclose(m_handle);
        throw;
    }
}

HostLibrary::~HostLibrary() {
    if (!m_exited)
        LibExit();
    dlclose(m_handle);
}

void HostLibrary::LibExit() {
    m_exited = true;
    m_libExit();
}

QString HostLibrary::defaultPath() {
    return QCoreApplication::applicationDirPath() + "/libkolva_aprovacao.so";
}
