#pragma once

#include "platform/db/values.h"

#include <QString>
#include <QStringList>

// Style of a lookup dialog: the list alone, or the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// Letter-case mode of a search: which side is converted before comparing.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// The comparison that follows the column expression, with the value it compares against.
// The value always travels as a parameter; it never becomes statement text.
struct Comparacao {
    QString texto; // "LIKE :Valor_Pesquisa ESCAPE ''", "= :Valor_Pesquisa", ...
    QString valor; // the pattern or value bound to the parameter
};

namespace kolva::lookup {

inline const QString kParametroPesquisa = QStringLiteral("Valor_Pesquisa");
inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Trims blanks and control characters at both ends, as the search box's value is read.
[[nodiscard]] QString aparado(const QString& text);
// Changes only the letters a to z; accented letters keep their case.
[[nodiscard]] QString maiusculasAscii(const QString& text);
[[nodiscard]] QString minusculasAscii(const QString& text);
[[nodiscard]] QString convertido(const QString& text, ModoCaixa modo);

// A column name as an identifier: in double quotes, inner double quotes doubled.
[[nodiscard]] QString nomeEntreAspas(const QString& name);
[[nodiscard]] bool ehPadrao(const QString& operador);
// A pattern compares with LIKE without an escape character, so a backslash is a plain
// character; % and _ stay wildcards.
[[nodiscard]] Comparacao predicado(const QString& operador, const QString& valor);
// A pattern for a caller's own "LIKE :param" (PostgreSQL's default escape character): its
// backslashes doubled, so they match themselves as well.
[[nodiscard]] QString barrasLiterais(const QString& pattern);
// The column as the filter line compares it. Patterns and letter-case functions need text,
// so numbers and dates are turned into their text form (dates as dd/mm/yyyy) first; a plain
// comparison in the identical mode keeps the column's own type.
[[nodiscard]] QString expressaoColuna(const QString& name, kolva::db::FieldType type,
                                      ModoCaixa modo, bool comoTexto);

// The operators of the generation-5 dialogs, in the order of their lists.
inline const QStringList kOperadores5{"Iniciado", "Finalizado", "Contendo", "=", "<",
                                      "<=",       ">",          ">=",       "<>"};

// The lines before and after a caller's statement. PostgreSQL wants a name on every
// subquery in FROM.
struct Envoltorio {
    QString abre;
    QString fecha;
};
inline const Envoltorio kEnvoltorioPesquisa{"SELECT * FROM (", ") Pesquisa"};

// The caller's statement wrapped so that filter and order can name its columns.
[[nodiscard]] QStringList envolvido(const QString& sql, const QString& orderField = {},
                                    const Envoltorio& envoltorio = kEnvoltorioPesquisa);

// A search's filter line and the value bound to its parameter.
struct Filtro {
    QString linha;
    QString valor;
};
// The filter on a column for an operator of the list and the text typed, in a letter-case
// mode: the text converted, the column compared in the same case.
[[nodiscard]] Filtro filtro(const QString& coluna, kolva::db::FieldType tipo,
                            const QString& operador, ModoCaixa modo, const QString& texto);
// The statement with the filter line set after the WHERE marker, any earlier one removed.
[[nodiscard]] QStringList comFiltro(const QStringList& sql, const QString& filterLine);
// Index of the last line that is the marker, 0 when none is.
[[nodiscard]] int ultimaLinhaCom(const QStringList& sql, const QString& marker);

} // namespace kolva::lookup
