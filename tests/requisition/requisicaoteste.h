/*
 * Gives the requisition form tests their common ground: a query over one year's requisitions, a
 * way to act while the form's own call blocks, text forms of messages and widget properties, and a
 * session set up anew for each test. A test opens the session, puts a Requisicoes on a row and
 * hands its query to the form inside enquantoAberto, whose body clicks and compares before that
 * call returns. The test classes inherit the session, the scripted services and the error list
 * from SessaoDeRequisicoes, and build a Requisicoes only after abreSessao has run.
 */
#pragma once

#include "librarysession.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/format/formats.h"
#include "platform/ui/abort.h"
#include "platform/ui/application.h"
#include "platform/ui/services.h"
#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include <QGroupBox>

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace kolva::test {

// Requisitions of a year (the tests' own 2099 unless told) with every field the requisition
// form reads and writes, the way a caller hands them over: cached updates stored through an
// update object.
class Requisicoes final {
public:
    // Only prepares the statements; nothing is read until abre(). The year filters the SELECT
    // alone: a record started through onNewRecord gets 2099 whatever is passed here, so with
    // another year a stored new row would not come back through this query.
    explicit Requisicoes(int ano = 2099) {
        // The left joins keep a requisition in the result when a code is null or matches nothing;
        // its names are then null. The joined names can be changed in the record, but no update
        // statement below stores them.
        q.setSql(
            {"SELECT s.ano_solicitacao, s.numero_solicitacao, s.codigo_empresa, s.tipo, s.data,",
             "       s.codigo_almoxarifado, s.codigo_material, s.quantidade, s.marca,",
             "       s.previsao_entrega, s.codigo_funcionario, s.sequencial_ordem_servico,",
             "       s.prioridade, s.observacao, s.uso_interno, s.codigo_empenho,",
             "       s.codigo_objeto_custo_orcamento, s.aprovado, s.numero_processo, s.origem,",
             "       e.razao_social, a.nome AS nome_almoxarifado, f.nome AS nome_funcionario,",
             "       emp.descricao AS descricao_empenho, oc.descricao AS "
             "desc_objeto_custo_orcamento,",
             "       m.nome AS material, fa.nome AS familia, g.nome AS grupo,",
             "       um.descricao AS unidade_medida, os.descricao_ordem_servico,",
             "       m.codigo_familia, m.codigo_grupo",
             "  FROM kolva_mat.solicitacao_compra s",
             "  LEFT JOIN kolva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa",
             "  LEFT JOIN kolva_mat.almoxarifado a ON a.codigo_almoxarifado = "
             "s.codigo_almoxarifado",
             "  LEFT JOIN kolva_rh.funcionario f ON f.codigo_funcionario = s.codigo_funcionario",
             "  LEFT JOIN kolva_ger.empenho emp ON emp.codigo_empenho = s.codigo_empenho",
             "  LEFT JOIN kolva_ger.objeto_custo oc ON oc.codigo_objeto_custo = "
             "s.codigo_objeto_custo_orcamento",
             "  LEFT JOIN kolva_mat.material m ON m.codigo_material = s.codigo_material",
             "  LEFT JOIN kolva_mat.familia fa ON fa.codigo_familia = m.codigo_familia",
             "  LEFT JOIN kolva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND "
             "g.codigo_grupo = m.codigo_grupo",
             "  LEFT JOIN kolva_mat.unidade_medida um ON um.codigo_unidade_medida = "
             "m.codigo_unidade_medida",
             "  LEFT JOIN kolva_man.ordem_servico os ON os.sequencial_ordem_servico = "
             "s.sequencial_ordem_servico",
             " WHERE s.ano_solicitacao = :ano",
             " ORDER BY s.numero_solicitacao"});
        q.setParam("ano", ano);
        // One list feeds both the UPDATE and the INSERT, so a column added here is written by
        // both. The key, aprovado and origem stay out of it: they are written on insertion and
        // left alone by an update.
        const QString colunas =
            "codigo_empresa, tipo, data, codigo_almoxarifado, codigo_material, quantidade, marca, "
            "previsao_entrega, codigo_funcionario, sequencial_ordem_servico, prioridade, "
            "observacao, uso_interno, codigo_empenho, codigo_objeto_custo_orcamento";
        QStringList atribuicoes;
        QStringList valores;
        // Splitting at the comma leaves a leading space, which must go before the name is joined
        // to a colon: " tipo" becomes "tipo = :tipo" for the UPDATE and ":tipo" for the INSERT.
        for (QString c : colunas.split(',')) {
            c = c.trimmed();
            atribuicoes << c + " = :" + c;
            valores << ":" + c;
        }
        // Year and number together pick the row, through OLD_ parameters that are kept apart from
        // the plain names carrying new values.
        upd.modifySql = {"UPDATE kolva_mat.solicitacao_compra SET " + atribuicoes.join(", "),
                         " WHERE ano_solicitacao = :OLD_ano_solicitacao",
                         "   AND numero_solicitacao = :OLD_numero_solicitacao"};
        upd.insertSql = {"INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                         "numero_solicitacao, aprovado, origem, " +
                             colunas + ")",
                         " VALUES (:ano_solicitacao, :numero_solicitacao, :aprovado, :origem, " +
                             valores.join(", ") + ")"};
        upd.deleteSql = {"DELETE FROM kolva_mat.solicitacao_compra",
                         " WHERE ano_solicitacao = :OLD_ano_solicitacao",
                         "   AND numero_solicitacao = :OLD_numero_solicitacao"};
        q.setCachedUpdates(true);
        // The query keeps the address of upd, and the handler below captures this, so a
        // Requisicoes must stay where it was built while its query is in use.
        q.setUpdateObject(&upd);
        // preenche runs last, so a test can add fields or replace a default set here. Number 900
        // stays clear of requisition 1, which abreSessao inserts.
        q.events.onNewRecord = [this](db::Query& t) {
            t.fieldByName("ano_solicitacao").setValue(2099);
            t.fieldByName("numero_solicitacao").setValue(900);
            t.fieldByName("codigo_empresa").setValue(1);
            t.fieldByName("tipo").setValue(tipoNovo);
            t.fieldByName("data").setValue(QDateTime(QDate(2099, 3, 10), QTime(9, 0)));
            t.fieldByName("aprovado").setValue("P");
            t.fieldByName("origem").setValue("P");
            if (preenche)
                preenche(t);
        };
    }

    // Closing first makes the query read again, so changes made by SQL since the last opening are
    // seen. A failed locate returns from this method only; the calling test carries on.
    void abre(int numero = 1) {
        q.close();
        q.open();
        QVERIFY(q.locate("numero_solicitacao", {numero}));
    }

    db::Query q{&Data_Base()};
    db::UpdateSql upd;
    // Read when the new record starts, not in the constructor, so a test may change it after
    // building the object.
    int tipoNovo = 1;
    std::function<void(db::Query&)> preenche;
};

// Requisition 2099/1: company 1, stock, paper from stock room 1, requested by Carla.
inline const char* requisicaoBase =
    "INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
    "codigo_empresa, data, tipo, codigo_material, quantidade, codigo_unidade_medida, "
    "codigo_almoxarifado, codigo_funcionario, codigo_empenho, aprovado, origem, marca, "
    "codigo_usuario) VALUES (2099, 1, 1, localtimestamp(0), 1, 1001, 10, 'RESMA', 1, 3, 3101, "
    "'P', 'P', 'A', 'APROVADOR1')";

// Runs body while the form is shown by the call that blocks, then leaves the record as it
// was and closes the form.
inline void enquantoAberto(TF_Detalhe_Solicitacao_Compra_Usuario& form,
                           const std::function<void()>& body,
                           const std::function<void()>& blockingCall) {
    bool ran = false;
    // The zero timer waits for an event loop, which first runs inside blockingCall, so body acts
    // on a form already open. A failed check in body returns from body alone, and the clean-up
    // after it still runs and lets the blocking call end.
    QTimer::singleShot(0, &form, [&] {
        ran = true;
        body();
        // The row being edited is cancelled first, then the updates already posted but still
        // cached are dropped. Whatever a test later finds in the requisition table was therefore
        // stored by the form itself.
        if (form.MainTable && form.MainTable->isActive() &&
            (form.MainTable->state() == db::DataSetState::Edit ||
             form.MainTable->state() == db::DataSetState::Insert))
            form.MainTable->cancel();
        if (form.MainTable)
            form.MainTable->cancelUpdates();
        form.close();
    });
    blockingCall();
    // Without this, a call that returned before its event loop ran would pass with none of the
    // body's checks made.
    QVERIFY(ran);
}

// The messages shown, each as "kind:text" (I, W, E or C).
inline QStringList mostradas(const ui::ScriptedServices& s) {
    const auto tipo = [](ui::MessageKind kind) {
        switch (kind) {
        case ui::MessageKind::Information:
            return "I";
        case ui::MessageKind::Warning:
            return "W";
        case ui::MessageKind::Error:
            return "E";
        case ui::MessageKind::Confirmation:
            return "C";
        }
        return "?";
    };
    QStringList out;
    for (const auto& m : s.shown())
        out << QString(tipo(m.kind)) + ":" + m.text;
    return out;
}

// "object:property" of the form as text: enabled, readOnly, hidden, base (the edit's
// colour), text; "form:height"; "rec:FIELD" for a field of the record.
inline QString propriedade(TF_Detalhe_Solicitacao_Compra_Usuario& form, const QString& chave) {
    // The first colon splits the key: "DBEdit14:text" gives "DBEdit14" and "text".
    const QString objeto = chave.section(':', 0, 0);
    const QString nome = chave.section(':', 1);
    if (objeto == "form")
        return QString::number(form.height());
    if (objeto == "rec")
        return form.MainTable->fieldByName(nome).asString();
    auto* w = form.findChild<QWidget*>(objeto);
    // A missing widget comes back as text, so the comparison in confere fails and shows which name
    // was not found.
    if (!w)
        return "<no " + objeto + ">";
    if (nome == "enabled")
        return w->isEnabled() ? "1" : "0";
    // isHidden tells whether the widget itself was hidden; one that is merely on a page not shown
    // at the moment still gives "0".
    if (nome == "hidden")
        return w->isHidden() ? "1" : "0";
    if (nome == "base")
        return w->palette().color(QPalette::Base).name();
    // Valid for line edits only; text also accepts labels.
    if (nome == "readOnly")
        return qobject_cast<QLineEdit*>(w)->isReadOnly() ? "1" : "0";
    if (nome == "text") {
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return qobject_cast<QLineEdit*>(w)->text();
    }
    return "<no property " + nome + ">";
}

// Compares every "object:property=value" expectation; "=685-GroupBox1" is 685 minus the
// group's height.
inline void confere(TF_Detalhe_Solicitacao_Compra_Usuario& form, const QStringList& esperado) {
    for (const QString& e : esperado) {
        const QString chave = e.section('=', 0, 0);
        // Everything after the first equals sign is the value, so a value may contain further
        // ones.
        QString valor = e.section('=', 1);
        // With a group 200 pixels high the expected text becomes "485".
        if (valor == "685-GroupBox1")
            valor = QString::number(685 - form.GroupBox1->height());
        // The key stands on both sides so that a failure names the property. The first mismatch
        // ends the comparison.
        QCOMPARE(chave + "=" + propriedade(form, chave), chave + "=" + valor);
    }
}

// Runs a handler as the guard would, telling whether it ended with the silent abort.
inline bool abortou(const std::function<void()>& handler) {
    try {
        // An exception of another type is not caught and reaches the caller.
        handler();
    } catch (const ui::Abort&) {
        return true;
    }
    return false;
}

// Scripted services for the test's lifetime.
class ServicosRoteirizados final {
public:
    ServicosRoteirizados() {
        auto s = std::make_unique<ui::ScriptedServices>();
        // The pointer is taken before ownership moves to setServices; it stays usable only while
        // these services are installed.
        m_services = s.get();
        ui::setServices(std::move(s));
    }
    ~ServicosRoteirizados() { ui::setServices(nullptr); }
    ui::ScriptedServices* operator->() const { return m_services; }
    ui::ScriptedServices& operator*() const { return *m_services; }

private:
    ui::ScriptedServices* m_services;
};

// One test's world: its own database with the requisitions of 2099, scripted services, the
// separators the figures are compared in, and the errors the guard routed.
class SessaoDeRequisicoes {
protected:
    void fixaSeparadores() {
        // The whole settings are saved before the change, so this must run before
        // restauraSeparadores, which writes all of them back.
        m_saved = format::settings();
        format::settings().decimalSeparator = ',';
        format::settings().thousandSeparator = '.';
    }
    void restauraSeparadores() { format::settings() = m_saved; }
    void abreSessao() {
        // The session comes first because the base requisition is inserted through it. QtTest uses
        // one object for all the tests of a class, hence the error list is emptied here too.
        KOLVA_DB(m_session = std::make_unique<LibrarySession>());
        m_services = std::make_unique<ServicosRoteirizados>();
        sv = &**m_services;
        KOLVA_DB(m_session->scratch().db().execute(requisicaoBase));
        m_errors.clear();
        ui::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { m_errors << QString::fromUtf8(e.what()); });
    }
    void fechaSessao() {
        // The handler captures this object, so it is taken away before the services and the
        // session are torn down.
        ui::Application::instance().setExceptionHandler(nullptr);
        m_services.reset();
        m_session.reset();
    }

    std::unique_ptr<LibrarySession> m_session;
    std::unique_ptr<ServicosRoteirizados> m_services;
    // Valid between abreSessao and fechaSessao; it points into the services that m_services holds.
    ui::ScriptedServices* sv = nullptr;
    QStringList m_errors;

private:
    format::Settings m_saved;
};

} // namespace kolva::test
