// The three entry points the host calls, and the block that runs when it loads us.

#include "library/LibraryEntry.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>

#define KOLVA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

__attribute__((constructor)) void libraryLoaded() {
    // A host without a QApplication yet gets the objects at its first call instead.
    if (QCoreApplication::instance()) {
        try {
            LibraryAttach();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kolva_aprovacao: %s\n", e.what());
        }
    }
}

} // namespace

KOLVA_EXPORT void DBSync(intptr_t, void* handle, intptr_t) {
    LibraryDBSync(static_cast<pg_conn*>(handle));
}

KOLVA_EXPORT void executa_confirma_compra(intptr_t, intptr_t modal) {
    LibraryExecutaConfirmaCompra((modal & 0xff) != 0);
}

KOLVA_EXPORT void LibExit() {
    LibraryExit();
}
