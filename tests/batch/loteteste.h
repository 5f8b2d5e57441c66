#pragma once

// What the batch form's tests share: batch 900 of company 1, its items, and one test's world.

#include "librarysession.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kolva::test {

// Batch 900 of company 1: stock room 1, requested by Carla (3), recorded by the session's
// user, open.
inline const char* const loteBase =
    "INSERT INTO kolva_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, "
    "data_solicitacao, tipo, descricao, codigo_almoxarifado, codigo_funcionario, prioridade, "
    "codigo_usuario) VALUES (900, 1, localtimestamp(0), 1, 'LOTE DE TESTE', 1, 3, '0', "
    "'APROVADOR1')";

// Item 2099/numero of batch 900, pending.
inline QString itemDoLote(int numero) {
    return QString("INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                   "numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade, "
                   "codigo_unidade_medida, codigo_almoxarifado, codigo_funcionario, "
                   "codigo_empenho, aprovado, origem, id_solicitacao_lote) VALUES (2099, %1, 1, "
                   "localtimestamp(0), 1, 1001, 10, 'RESMA', 1, 3, 3101, 'P', 'L', 900);\n")
        .arg(numero);
}

// One test's world: its own database with batch 900, scripted services, and the errors the
// guard routed.
class SessaoDeLotes {
protected:
    void abreSessao() {
        KOLVA_DB(m_session = std::make_unique<LibrarySession>());
        auto s = std::make_unique<ui::ScriptedServices>();
        sv = s.get();
        ui::setServices(std::move(s));
        KOLVA_DB(m_session->scratch().db().execute(loteBase));
        m_errors.clear();
        ui::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
    }
    void fechaSessao() {
        ui::Application::instance().setExceptionHandler(nullptr);
        ui::setServices(nullptr);
        sv = nullptr;
        m_session.reset();
    }

    std::unique_ptr<LibrarySession> m_session;
    ui::ScriptedServices* sv = nullptr;
    QStringList m_errors;
};

} // namespace kolva::test
