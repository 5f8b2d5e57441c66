/*
 * Gives list screens their toolbar buttons and re-sorts a grid's query by a chosen column. Only
 * B_Localiza is connected here; b_detalhe, b_imprime and the initially hidden b_grafico get no
 * handler in this class. CliqueTitulo rewrites the SQL with sortedByTitle and reopens the query,
 * relying on marker comments in the text to find the previous sort.
 */
#include "framework/C_Consult_Form5.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QPrintDialog>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName("F_Consult_Form5");
    setWindowTitle("F_Consult_Form5");
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip("Fechar a janela");
    m_toolbar.addDivider("ToolButton1", 8);
    B_Localiza = m_toolbar.addButton("B_Localiza", "&Localizar", 65);
    b_detalhe = m_toolbar.addButton("b_detalhe", "&Detalhes", 65, 26,
                                    "Exibir detalhes do item selecionado");
    b_imprime =
        m_toolbar.addButton("b_imprime", "&Imprime", 65, 26, "Imprimir os dados da consulta");
    b_grafico =
        m_toolbar.addButton("b_grafico", "&Gráfico", 65, 26, "Exibir o gráfico da consulta");
    b_grafico->setVisible(false);
    kolva::ui::connectGuarded(B_Localiza, &QToolButton::clicked, this,
                              [this] { B_LocalizaClick(); });
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick() {
    // Makes the edit being typed in go through its focus-out handling.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
}

// The unique_ptr deletes the dialog before the QWidget base deletes its children, so having a
// parent as well does not delete it twice.
QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!m_printDialog) {
        m_printDialog = std::make_unique<QPrintDialog>(this);
        m_printDialog->setObjectName("PrintDialog1");
    }
    return m_printDialog.get();
}

QStringList sortedByTitle(const QStringList& sql, const QString& fieldName) {
    QStringList lines = sql;
    int marker = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains("/* Clausula ORDER BY */"))
            marker = i;
    }
    if (marker > 0)
        lines.erase(lines.begin() + marker, lines.end());
    else
        lines.append("/* Clausula WHERE */");
    QString quoted = fieldName;
    // A double quote inside a quoted SQL name is written twice: a"b becomes "a""b".
    quoted.replace('"', "\"\"");
    lines.append("/* Clausula ORDER BY */");
    lines.append("ORDER BY \"" + quoted + "\"");
    return lines;
}

void TF_Consult_Form5::CliqueTitulo(kolva::ui::DBGrid* grid, const QString& fieldName) {
    kolva::ui::WaitCursor hourglass;
    kolva::db::Query* query = grid->query();
    if (!query)
        return;
    query->setSql(sortedByTitle(query->sql(), fieldName));
    query->open();
}
