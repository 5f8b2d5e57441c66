// The lookup dialogs' statement: what the user types never shapes the statement's text, it is
// bound as the search parameter and reaches the server unchanged.
#include "fuzzcheck.h"
#include "lookup/PesquisaComum.h"
#include "pglexer.h"
#include "platform/db/sqltext.h"
#include "platform/db/values.h"

#include <cstddef>
#include <cstdint>

namespace lk = kolva::lookup;
using kolva::db::FieldType;

namespace {

// Control bytes, then the typed text, the column, the caller's statement and its order
// column, separated by 0xff (never part of UTF-8 text).
struct Entrada {
    QString operador;
    ModoCaixa modo = ModoCaixa::Maiusculas;
    FieldType tipo = FieldType::String;
    QString texto;
    QString coluna;
    QString sql;
    QString ordem;
};

Entrada entrada(const uint8_t* data, size_t size) {
    Entrada e;
    const uint8_t op = size > 0 ? data[0] : 0;
    const uint8_t modo = size > 1 ? data[1] : 0;
    const uint8_t tipo = size > 2 ? data[2] : 0;
    e.operador = lk::kOperadores5.at(op % lk::kOperadores5.size());
    e.modo = ModoCaixa(modo % 3);
    e.tipo = FieldType(tipo % (int(FieldType::Blob) + 1));
    const QByteArray rest =
        size > 3 ? QByteArray(reinterpret_cast<const char*>(data) + 3, qsizetype(size) - 3)
                 : QByteArray();
    const QList<QByteArray> parts = rest.split('\xff');
    QString* fields[] = {&e.texto, &e.coluna, &e.sql, &e.ordem};
    for (qsizetype k = 0; k < parts.size() && k < 4; ++k)
        *fields[k] = QString::fromUtf8(parts.at(k));
    return e;
}

QString textoCompleto(const Entrada& e, const QString& texto) {
    const lk::Filtro f = lk::filtro(e.coluna, e.tipo, e.operador, e.modo, texto);
    return lk::comFiltro(lk::envolvido(e.sql, e.ordem), f.linha).join('\n');
}

bool semAspasAbertas(const QString& sql) {
    const auto spans = pglexer::opaqueSpans(sql);
    return spans.isEmpty() || spans.last().closed;
}

void verificaEstrutura(const Entrada& e, const lk::Filtro& f) {
    // The same statement whatever was typed: the text can only reach it by splicing.
    FUZZ_CHECK(f.linha == lk::filtro(e.coluna, e.tipo, e.operador, e.modo, "x").linha, f.linha);
    FUZZ_CHECK(textoCompleto(e, e.texto) == textoCompleto(e, QString()), f.linha);
    const auto parsed = kolva::db::parseSql(f.linha);
    FUZZ_CHECK(parsed.names == QStringList{lk::kParametroPesquisa}, f.linha);
    // The column stays one quoted identifier, whatever its name holds.
    const QString aspas = lk::nomeEntreAspas(e.coluna);
    const auto spans = pglexer::opaqueSpans(aspas);
    FUZZ_CHECK(spans.size() == 1 && spans.first().begin == 0 && spans.first().end == aspas.size() &&
                   spans.first().closed,
               aspas);
    FUZZ_CHECK(aspas.mid(1, aspas.size() - 2).replace("\"\"", "\"") == e.coluna, aspas);
}

void verificaValor(const Entrada& e, const lk::Filtro& f) {
    const QString esperado = lk::aparado(lk::convertido(e.texto, e.modo));
    QString valor = f.valor;
    if (lk::ehPadrao(e.operador)) {
        if (e.operador != "Iniciado") {
            FUZZ_CHECK(valor.startsWith('%'), valor);
            valor.remove(0, 1);
        }
        if (e.operador != "Finalizado") {
            FUZZ_CHECK(valor.endsWith('%'), valor);
            valor.chop(1);
        }
    }
    FUZZ_CHECK(valor == esperado, valor);
    // The box refuses a NUL before searching; an empty value is bound as NULL.
    if (f.valor.isEmpty() || f.valor.contains(QChar(0)))
        return;
    const kolva::db::BoundValues bound(QVariantList{f.valor});
    FUZZ_CHECK(bound.count() == 1 && bound.values()[0] != nullptr, f.valor);
    FUZZ_CHECK(QString::fromUtf8(bound.values()[0]) == f.valor, f.valor);
}

// A caller's complete statement keeps its parameters and gains the search one; a second
// search replaces the first one's filter.
void verificaEnvoltorio(const Entrada& e, const lk::Filtro& f) {
    const QStringList uma = lk::comFiltro(lk::envolvido(e.sql, e.ordem), f.linha);
    const QString outra = "WHERE \"y\" = :" + lk::kParametroPesquisa;
    const QStringList duas = lk::comFiltro(uma, outra);
    if (f.linha != outra) {
        FUZZ_CHECK(!duas.contains(f.linha), duas.join('\n'));
        FUZZ_CHECK(duas.count(outra) == 1, duas.join('\n'));
    }
    if (!semAspasAbertas(e.sql) || !semAspasAbertas(lk::nomeEntreAspas(e.ordem)))
        return;
    QStringList esperados = kolva::db::parseSql(e.sql).names;
    const auto jaTem = [&](const QString& n) { return esperados.contains(n, Qt::CaseInsensitive); };
    if (!jaTem(lk::kParametroPesquisa))
        esperados << lk::kParametroPesquisa;
    const auto nomes = kolva::db::parseSql(uma.join('\n')).names;
    FUZZ_CHECK(nomes.size() == esperados.size(), uma.join('\n'));
    for (const QString& n : nomes)
        FUZZ_CHECK(jaTem(n), n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Entrada e = entrada(data, size);
    const lk::Filtro f = lk::filtro(e.coluna, e.tipo, e.operador, e.modo, e.texto);
    verificaEstrutura(e, f);
    verificaValor(e, f);
    verificaEnvoltorio(e, f);
    return 0;
}
