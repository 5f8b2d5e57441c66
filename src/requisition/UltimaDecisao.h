#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;
class QWidget;

namespace kolva::db {
class Database;
}

// The newest decision of a requisition or batch as the server's history keeps it, and the
// read-only line the requisition and batch forms show for it.
namespace UltimaDecisao {

struct Decisao {
    // APROVADO (the new state S, N or P) or USUARIO_REDIRECIONAMENTO (the new approver).
    QString coluna;
    QString valorNovo;
    QString usuario;
    // The absent approver a substitute decided for; empty in one's own right.
    QString emNomeDe;
    QDateTime momento;
    QString motivo;
};

// Of the batch idLote when given, else of the single requisition ano/numero; none when the
// history holds no decision of it.
[[nodiscard]] std::optional<Decisao> le(kolva::db::Database& db, const QVariant& ano,
                                        const QVariant& numero, const QVariant& idLote);

// "Última decisão: Reprovada por APROVADOR1 em 18/12/2026 10:15 — Motivo: ...", in the
// session's language.
[[nodiscard]] QString texto(const Decisao& decisao);

// The line, hidden until there is a decision to show.
[[nodiscard]] QLabel* criaRotulo(QWidget* parent);
// The decision in the line, or the line hidden and empty when there is none.
void mostra(QLabel* rotulo, const std::optional<Decisao>& decisao);

} // namespace UltimaDecisao
