#pragma once

// The library-wide lookup dialogs F_PesquisaGlobal, F_PesquisaGlobal2 and F_PesquisaGlobal5,
// owned by the library's application object; created when the library loads.
void CriaPesquisasGlobais();
// Frees them in the order they were created, each reference cleared first.
void LiberaPesquisasGlobais();
