/*
 * Builds the text of a lookup's search by string work alone, without touching a database.
 * envolvido lays out the caller's statement followed by two marker lines, filtro turns column,
 * operator and typed text into a WHERE line and a value to bind, and comFiltro sets that line
 * between the markers. Column name and operator become statement text; the typed text goes into
 * the value.
 */
#include "lookup/PesquisaComum.h"

namespace kolva::lookup {

namespace {

// 32 is the space, so tabs and line breaks count too, but a non-breaking space (160) does not,
// unlike with QString::trimmed.
bool isBlankOrControl(QChar c) {
    return c.unicode() <= 32;
}

} // namespace

QString aparado(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString maiusculasAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

QString minusculasAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

QString convertido(const QString& text, ModoCaixa modo) {
    switch (modo) {
    case ModoCaixa::Maiusculas:
        return maiusculasAscii(text);
    case ModoCaixa::Minusculas:
        return minusculasAscii(text);
    case ModoCaixa::Identico:
        break;
    }
    return text;
}

QString nomeEntreAspas(const QString& name) {
    QString inner = name;
    inner.replace('"', "\"\"");
    return '"' + inner + '"';
}

bool ehPadrao(const QString& operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}

// Trims before adding wildcards: "Contendo" with " ana " binds "%ana%", while "<=" with " 10"
// gives "<= :Valor_Pesquisa" and binds "10".
Comparacao predicado(const QString& operador, const QString& valor) {
    const QString v = aparado(valor);
    const QString param = ':' + kParametroPesquisa;
    const QString like = "LIKE " + param + " ESCAPE ''";
    if (operador == "Contendo")
        return {like, '%' + v + '%'};
    if (operador == "Iniciado")
        return {like, v + '%'};
    if (operador == "Finalizado")
        return {like, '%' + v};
    return {operador + ' ' + param, v};
}

QString barrasLiterais(const QString& pattern) {
    QString escaped = pattern;
    escaped.replace('\\', "\\\\");
    return escaped;
}

QString expressaoColuna(const QString& name, kolva::db::FieldType type, ModoCaixa modo,
                        bool comoTexto) {
    using kolva::db::FieldType;
    const QString quoted = nomeEntreAspas(name);
    QString text = quoted;
    if (type == FieldType::Date || type == FieldType::DateTime)
        text = "to_char(" + quoted + ", 'DD/MM/YYYY')";
    else if (type != FieldType::String && type != FieldType::Unknown)
        text = quoted + "::text";
    // The two case functions need text whatever comoTexto says, so it matters only for Identico.
    switch (modo) {
    case ModoCaixa::Maiusculas:
        return "Upper(" + text + ')';
    case ModoCaixa::Minusculas:
        return "Lower(" + text + ')';
    case ModoCaixa::Identico:
        break;
    }
    return comoTexto ? text : quoted;
}

QStringList envolvido(const QString& sql, const QString& orderField, const Envoltorio& envoltorio) {
    QStringList lines{envoltorio.abre, sql, envoltorio.fecha, kMarcaWhere, kMarcaOrderBy};
    const QString order = orderField.trimmed();
    // Placed after its marker, the order line lies outside the range comFiltro replaces.
    if (!order.isEmpty())
        lines << "ORDER BY " + nomeEntreAspas(order);
    return lines;
}

// For a text column NOME, "Iniciado", Maiusculas and "ana", the line is WHERE Upper("NOME") LIKE
// :Valor_Pesquisa ESCAPE '' and the value "ANA%".
Filtro filtro(const QString& coluna, kolva::db::FieldType tipo, const QString& operador,
              ModoCaixa modo, const QString& texto) {
    const Comparacao comparacao = predicado(operador, convertido(texto, modo));
    const QString expressao = expressaoColuna(coluna, tipo, modo, ehPadrao(operador));
    return {"WHERE " + expressao + ' ' + comparacao.texto, comparacao.valor};
}

// The wrapper's markers follow the caller's statement, so the last match is the wrapper's own.
int ultimaLinhaCom(const QStringList& sql, const QString& marker) {
    int found = 0;
    // Only a whole line is a marker: a caller's column or text may hold its words.
    for (int i = 0; i < sql.size(); ++i)
        if (sql.at(i) == marker)
            found = i;
    return found;
}

QStringList comFiltro(const QStringList& sql, const QString& filterLine) {
    QStringList lines = sql;
    const int where = ultimaLinhaCom(lines, kMarcaWhere);
    const int order = ultimaLinhaCom(lines, kMarcaOrderBy);
    // In a newly wrapped statement the markers are at 3 and 4: entry 3 goes, then marker and
    // filter enter at 3 and 4, pushing the ORDER BY marker to 5. The next search finds 3 and 5 and
    // removes the old marker and filter together.
    if (order > where)
        lines.remove(where, order - where);
    lines.insert(where, kMarcaWhere);
    lines.insert(where + 1, filterLine);
    return lines;
}

} // namespace kolva::lookup
