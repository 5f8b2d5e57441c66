/*
 * Small database questions and form helpers shared by the screens. Each question builds its own
 * query on Data_Base(), so it throws when the data module does not exist, apart from
 * LogotipoEmpresa, which turns failures into "no logo". Values are bound as parameters, and table
 * or column names pass through NomeSimples before they join a statement. RegistroAlterado and
 * HabilitaControles ask the database nothing: one inspects an open query's fields, the other walks
 * a widget tree.
 */
#include "session/U_Rotinas.h"

#include "platform/db/query.h"
#include "session/U_Datamodule_Library.h"

#include "platform/ui/buttons.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/gridview.h"
#include "platform/ui/memo.h"
#include "platform/ui/radiogroup.h"

#include <QRegularExpression>

#include <stdexcept>

using kolva::db::DataSetState;
using kolva::db::Query;

// Reading consumes the rows, so a second call returns an empty text unless new ones were written.
// A row named "*BDE*USER NAME" with the value X becomes the line "USER NAME=X", and n_value fixes
// the order of the lines.
QString LeParametrosSessao() {
    Query q(&Data_Base());
    q.setSql("select * from kolva.kolva_session where name like '*BDE*%' order by n_value");
    q.open();
    QString text;
    for (q.first(); !q.eof(); q.next()) {
        QString name = q.fieldByName("NAME").asString();
        name.remove("*BDE*");
        text += name + '=' + q.fieldByName("C_VALUE").asString() + "\r\n";
    }
    q.close();
    q.setSql("delete from kolva.kolva_session where name like '*BDE*%'");
    q.exec();
    return text;
}

QDateTime DataHoraServidor() {
    Query q(&Data_Base());
    q.setSql("select localtimestamp(0) \"Data\" from dual");
    q.open();
    return q.fieldByName("Data").asDateTime();
}

// Zero and negative codes mean all companies and are answered without a query; a code with no row
// gives an empty string.
QString NomeEmpresa(double empresa) {
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(&Data_Base());
    q.setSql("select RAZAO_SOCIAL NOME from KOLVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.setParam("empresa", empresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName("NOME").asString().toUpper();
}

std::optional<QImage> LogotipoEmpresa() {
    try {
        Query q(&Data_Base());
        q.setSql({"SELECT LOGOTIPO FROM KOLVA_FIS.EMPRESA",
                  " WHERE CODIGO_EMPRESA = pkg_kolva.get_empresa()"});
        q.open();
        // No row, a null logo and bytes that QImage cannot decode end the same way, so callers
        // have a single case to handle.
        if (q.isEmpty() || q.fieldByName("LOGOTIPO").isNull())
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(q.fieldByName("LOGOTIPO").asBytes()))
            return std::nullopt;
        return image;
    } catch (const std::exception&) {
        // A missing logo never stops a report.
        return std::nullopt;
    }
}

QString UsuarioBanco() {
    // The login user: SET ROLE after connecting changes current_user, not session_user.
    Query q(&Data_Base());
    q.setSql("select session_user \"USER\" from dual");
    q.open();
    return q.fieldByName("USER").asString();
}

namespace {

// Table and column names are statement text: only plain (optionally schema-qualified)
// identifiers get there, so no value can ever reach it this way.
const QString& NomeSimples(const QString& nome, bool qualificado) {
    // Both patterns are anchored at start and end. "EMPRESA" passes either one,
    // "KOLVA_FIS.EMPRESA" only the one with a schema, and "1A" or "A B" neither.
    static const QRegularExpression simples("^[A-Za-z_][A-Za-z0-9_$]*$");
    static const QRegularExpression comEsquema(
        "^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$");
    if (!(qualificado ? comEsquema : simples).match(nome).hasMatch())
        throw std::invalid_argument(
            ("Nome de tabela ou coluna inválido: \"" + nome + "\"").toStdString());
    return nome;
}

} // namespace

QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                         const QString& condicao, const QVariant& valorChave,
                         const QVariantMap& valoresCondicao) {
    Query q(&Data_Base());
    q.setSql("SELECT " + NomeSimples(campo, false) + " FROM " + NomeSimples(tabela, true) +
             " WHERE " + NomeSimples(campoChave, false) + " = :1");
    // The condition joins the statement as it stands, and its values belong in valoresCondicao.
    // The parentheses keep an OR inside it from weakening the key test.
    if (!condicao.isEmpty())
        q.addSql("AND (" + condicao + ")");
    // The key travels as text, so 5 is bound as "5". A null key stays null instead of becoming an
    // empty string, and since "= NULL" matches no row the result is then an invalid QVariant.
    q.setParam("1", valorChave.isNull() ? QVariant() : QVariant(valorChave.toString()));
    for (auto it = valoresCondicao.cbegin(); it != valoresCondicao.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

QVariant ValorConfiguracao(const QString& campo) {
    Query q(&Data_Base());
    q.setSql("SELECT " + NomeSimples(campo, false) + " FROM KOLVA.CONFIG_KOLVA");
    q.open();
    return q.isEmpty() ? QVariant() : q.fieldByName(campo).value();
}

QVariant EmpresaAtual() {
    Query q(&Data_Base());
    q.setSql("select pkg_kolva.get_empresa() EMPRESA from dual");
    q.open();
    return QVariant(int(q.fieldByName("EMPRESA").asInteger()));
}

double ProximoValorSequencia(const QString& sequencia) {
    const QString name = sequencia.trimmed();
    try {
        Query q(&Data_Base());
        // nextval advances the sequence on each call, so a number fetched and then not used leaves
        // a gap.
        q.setSql("SELECT nextval(:sequencia) SEQUENCIAL FROM DUAL");
        q.setParam("sequencia", name);
        q.open();
        return q.fieldByName("SEQUENCIAL").asFloat();
    } catch (const std::exception&) {
        throw std::runtime_error(("Sequence " + name + " não existe!").toStdString());
    }
}

bool MaterialEstaBloqueado(double material) {
    Query q(&Data_Base());
    // The history entry with the highest id decides. The material's own SITUACAO counts only when
    // it has no history at all, because NOT EXISTS shuts the second half off otherwise. A material
    // last recorded as "B" is therefore blocked whatever SITUACAO says, and an unknown material is
    // not blocked.
    q.setSql({"SELECT H.TIPO", "  FROM KOLVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H",
              " WHERE H.ID_HISTORICO_BLOQUEIO_MATERIAL =",
              "       (SELECT MAX(X.ID_HISTORICO_BLOQUEIO_MATERIAL)",
              "          FROM KOLVA_MAT.HISTORICO_BLOQUEIO_MATERIAL X",
              "         WHERE X.CODIGO_MATERIAL = :CODIGO_MATERIAL)", "UNION ALL",
              "SELECT M.SITUACAO AS TIPO", "  FROM KOLVA_MAT.MATERIAL M",
              " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
              "   AND NOT EXISTS (SELECT 1 FROM KOLVA_MAT.HISTORICO_BLOQUEIO_MATERIAL Y",
              "                    WHERE Y.CODIGO_MATERIAL = :CODIGO_MATERIAL)"});
    q.setParam("codigo_material", material);
    q.open();
    return !q.isEmpty() && q.fieldByName("tipo").asString() == "B";
}

// What counts as a change depends on the state. While editing, a field's text is compared with
// that of its old value, so typing something and restoring it is no change. While inserting, a
// single non-null field is enough. Blobs go by their modified flag in either state.
bool RegistroAlterado(const Query* query) {
    if (!query || !query->isActive() || query->isEmpty())
        return false;
    const DataSetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const kolva::db::Field& f = query->field(i);
        if (f.isBlob()) {
            if (f.isModified())
                return true;
        } else if (state == DataSetState::Edit) {
            if (f.asString() != f.textOf(f.oldValue()))
                return true;
        } else if (state == DataSetState::Insert && !f.isNull()) {
            return true;
        }
    }
    return false;
}

void HabilitaControles(QWidget* container, bool enable) {
    using namespace kolva::ui;
    // Looks at direct children and calls itself for those that have children of their own, so
    // controls nested in panels are reached at any depth.
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, enable);
        if (qobject_cast<Edit*>(w) || qobject_cast<DBEdit*>(w)) {
            // The cast relies on both edit kinds being QLineEdit subclasses.
            static_cast<QLineEdit*>(w)->setReadOnly(!enable);
        } else if (qobject_cast<DateEdit*>(w) || qobject_cast<CustomEdit*>(w) ||
                   qobject_cast<CustomMemo*>(w) || qobject_cast<Button*>(w) ||
                   qobject_cast<SpeedButton*>(w) || qobject_cast<RadioGroup*>(w) ||
                   qobject_cast<CheckBox*>(w) || qobject_cast<DBCheckBox*>(w) ||
                   qobject_cast<DBLookupComboBox*>(w) || qobject_cast<GridView*>(w)) {
            w->setEnabled(enable);
        }
    }
}
