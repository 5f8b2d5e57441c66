/*
 * Keeps the grid's own texts in one shared table that starts with built-in texts and can be
 * overlaid from a translation file. Loading checks that the file can be read before it clears the
 * table, so a missing file or an exception leaves the earlier texts in force. A key the chosen
 * section lacks keeps its built-in text.
 */
#include "platform/ui/gridlocalizer.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <array>
#include <stdexcept>

namespace kolva::ui {

namespace {

constexpr int textCount = int(GridText::SummarySum) + 1;
constexpr int wantedLanguage = 1;

struct Entry {
    const char* key;
    const char* builtIn;
};

// Indexed by the numeric value of GridText, so the order here has to match the enum, and
// SummarySum has to stay its last value because textCount is derived from it.
constexpr std::array<Entry, textCount> entries{{
    {"FilterAll", "(Todos)"},
    {"FilterBlanks", "(Vazios)"},
    {"FilterNonBlanks", "(Preenchidos)"},
    {"FilterMenu", "Filtrar"},
    {"NoData", "<Nenhum registro para exibir>"},
    {"SummaryCount", "Quantidade"},
    {"SummarySum", "Soma"},
}};

struct State {
    std::array<QString, textCount> texts;
    int language = -1;
    State() { clear(); }
    void clear() {
        for (int i = 0; i < textCount; ++i)
            texts[size_t(i)] = QString::fromUtf8(entries[size_t(i)].builtIn);
        language = -1;
    }
};

State& state() {
    static State s;
    return s;
}

QString section(int language) {
    return QStringLiteral("Language%1").arg(language);
}

[[noreturn]] void unreadable(const QString& path) {
    throw std::runtime_error(
        QStringLiteral("Não foi possível ler o arquivo de tradução %1").arg(path).toStdString());
}

} // namespace

bool GridLocalizer::load(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    QFile probe(path);
    if (!QFileInfo(path).isFile() || !probe.open(QIODevice::ReadOnly))
        unreadable(path);
    probe.close();
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        unreadable(path);
    const QStringList groups = ini.childGroups();
    int count = 0;
    // Counting stops at the first gap: Language0 and Language2 alone give 1.
    while (groups.contains(section(count)))
        ++count;
    State& s = state();
    s.clear();
    // A readable file without such sections still counts as loaded, with the built-in texts and
    // language -1.
    if (count == 0)
        return true;
    // Three sections give min(1, 2) = 1; a single one gives 0, so the only language present is
    // used.
    s.language = qMin(wantedLanguage, count - 1);
    ini.beginGroup(section(s.language));
    for (int i = 0; i < textCount; ++i) {
        const QString key = QString::fromLatin1(entries[size_t(i)].key);
        if (!ini.contains(key))
            continue;
        // QSettings splits an unquoted value at its commas.
        const QVariant value = ini.value(key);
        // Joining restores the commas with one space after each, so an unquoted a,b becomes "a,
        // b".
        s.texts[size_t(i)] = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QStringLiteral(", "))
                                 : value.toString();
    }
    ini.endGroup();
    return true;
}

void GridLocalizer::reset() {
    state().clear();
}

QString GridLocalizer::text(GridText key) {
    return state().texts.at(size_t(key));
}

int GridLocalizer::language() {
    return state().language;
}

QString GridLocalizer::keyName(GridText key) {
    return QString::fromLatin1(entries.at(size_t(key)).key);
}

} // namespace kolva::ui
