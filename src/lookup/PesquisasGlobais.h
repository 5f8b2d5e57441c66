#pragma once

// The library-wide lookup dialogs F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobal5Report, owned by the library's application object; created in this order
// when the library loads.
void CriaPesquisasGlobais();
// Frees the first three in the order they were created, each reference cleared first. The
// multi-select dialog stays: its owner frees it with the rest it owns.
void LiberaPesquisasGlobais();
