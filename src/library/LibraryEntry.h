#pragma once

#include <QDateTime>

struct pg_conn;

// What the three exports do, callable from tests without loading the shared library.

// Creates the library-wide objects (once; needs the host's QApplication).
void LibraryAttach();
[[nodiscard]] bool LibraryAttached();
// Adopts the host's connection, takes over its session parameters and language.
void LibraryDBSync(pg_conn* handle);
void LibraryExecutaConfirmaCompra(bool modal);
void LibraryExit();

// The server's and the local clock are close enough to trust local dates (1/8 day).
[[nodiscard]] bool RelogiosConferem(const QDateTime& servidor, const QDateTime& local);
