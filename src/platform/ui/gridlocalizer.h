#pragma once

#include <QString>

namespace kolva::ui {

// Texts of the grids themselves (filter menus, footers), as opposed to the screens' texts.
enum class GridText {
    FilterAll,       // "(Todos)": clears a column's filter
    FilterBlanks,    // "(Vazios)"
    FilterNonBlanks, // "(Preenchidos)"
    FilterMenu,      // title of a column's filter menu
    NoData,          // painted over a grid without rows
    SummaryCount,    // tooltip of a count in the footer
    SummarySum,      // tooltip of a sum in the footer
};

// The grids' own texts, replaceable from the translation file "traducaodevexpress.ini"
// that may lie beside the host's executable. The file is read with QSettings (INI, UTF-8):
//
//   [Language0]
//   Name=English
//   FilterAll=(All)
//   [Language1]
//   Name=Português
//   FilterAll=(Todos)
//   FilterBlanks=(Vazios)
//
// One section per language, numbered from 0 without gaps (the first missing number ends
// the list); a section without any key does not count, so give each one its Name. Keys are the
// GridText names above (FilterAll, FilterBlanks, FilterNonBlanks, FilterMenu, NoData, SummaryCount,
// SummarySum); a key missing in the chosen section keeps the built-in text. Quote a value that
// holds a comma.
class GridLocalizer final {
public:
    GridLocalizer() = delete;

    // Loads language number 1 of the file (the second, counting from 0), or the last one
    // when the file holds fewer. False, and nothing changed, when the file does not exist;
    // throws std::runtime_error when it exists but cannot be read.
    static bool load(const QString& path);
    // Back to the built-in texts.
    static void reset();
    [[nodiscard]] static QString text(GridText key);
    // Language section in use, -1 while the built-in texts are.
    [[nodiscard]] static int language();
    [[nodiscard]] static QString keyName(GridText key);
};

} // namespace kolva::ui
