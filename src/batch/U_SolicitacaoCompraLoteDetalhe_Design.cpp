// The design of the batch form: its controls, their names, texts and bindings.

#include "batch/U_SolicitacaoCompraLoteDetalhe.h"

#include "framework/ToolbarFrame.h"
#include "platform/ui/buttons.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/gridview.h"
#include "platform/ui/language.h"
#include "platform/ui/radiogroup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

using kolva::ui::GridColumn;
namespace ui = kolva::ui;

namespace {

// Text colour that boldNavy gives to the data labels of the header.
const QColor navy(0, 0, 128);

// The style sheet "Default" ("Windows Standard") of the form's style repository.
ui::GridStyle windowsStandard() {
    // The designated initialisers have to stay in the order in which GridStyle declares its
    // members, or this does not compile.
    return {.font = QFont(QStringLiteral("Verdana"), 8),
            .content = Qt::white,
            .evenRows = QColor(241, 240, 237),
            .selection = QColor(10, 36, 106),
            .selectionText = Qt::white,
            .text = Qt::black,
            .header = QColor(222, 222, 188)};
}

// Returns the same pointer with its own type, so a control can be created, named and bound in one
// expression. The object name matters beyond debugging: retranslateUi addresses the captions and
// legends by it, so a name changed here has to change there too.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Right-aligned, 81 pixels wide at least, as every caption of the header; a wider font
// or a longer translation widens the column, never cuts a caption.
QLabel* caption(const char* name, QWidget* parent) {
    // The name passed in is the object name, not the text. The label stays blank until
    // retranslateUi runs.
    auto* l = named(new QLabel(parent), name);
    l->setMinimumWidth(81);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Works on a copy of the widget's palette and sets it back, so the other roles keep their colours.
// Both text roles are set, because widgets differ in which of the two they draw their text with.
void colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// Changes the weight on a copy of the widget's current font, so family and size stay as they were.
void bold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Names take the room there is: a long one is cut, never widens the form.
ui::DBLabel* boldNavy(ui::DBLabel* l) {
    // Ignored drops the width hint, so the label gets just what the layout hands out. Next to a
    // stretch item it could shrink to nothing, which is why the header lines ending in such a
    // label are built with stretchLast set.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    colour(l, navy);
    bold(l);
    return l;
}

// The small "..." button beside a code field. Its text is the same in any language; the tooltip
// that tells the three apart comes from retranslateUi.
ui::SpeedButton* lookupButton(const char* name, QWidget* parent) {
    auto* b = named(new ui::SpeedButton("...", parent), name);
    b->setFixedSize(22, 22);
    b->setAutoRaise(true);
    return b;
}

// One entry of the colour key under the grid: centred bold text in the colour it explains, at
// least 113 pixels wide. The text comes from retranslateUi.
QLabel* legend(const char* name, const QColor& c, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setMinimumWidth(113);
    l->setAlignment(Qt::AlignCenter);
    colour(l, c);
    bold(l);
    return l;
}

} // namespace

// Builds the form from top to bottom: toolbar buttons, header, items, legend and the line with the
// last decision. The three build methods create their controls and return the panel that holds
// them, and this method places the panels in the client area.
void TF_SolicitacaoCompraLoteDetalhe::buildDesign() {
    setObjectName("F_SolicitacaoCompraLoteDetalhe");
    // The toolbar's height is added on top, so the area under it keeps 631 pixels whatever the
    // toolbar needs. With a toolbar 40 pixels high the form opens 671 high.
    resize(1029, 631 + Panel_ToolBar->sizeHint().height());

    m_toolbar.addDivider("ToolButton1", 8);
    // Created without text: the caption depends on whether the batch is open or closed, and
    // mostraFecharReabrir sets it during retranslateUi.
    btnFecharReabrir = m_toolbar.addButton("btnFecharReabrir", QString(), 80, 26);
    btnGerarRelatorio = m_toolbar.addButton("btnGerarRelatorio", QString(), 240, 26);

    auto* client = new QVBoxLayout(ClientArea);
    client->setContentsMargins(4, 4, 4, 4);
    client->addWidget(buildHeader());
    // The items take the spare height when the form grows, since this is the one panel added with
    // a stretch factor.
    client->addWidget(buildItems(), 1);
    client->addWidget(buildLegend());
    lblUltimaDecisao = UltimaDecisao::criaRotulo(ClientArea);
    client->addWidget(lblUltimaDecisao);
    // Has to be the last step. It writes to controls made by each of the build methods, and the
    // class gives those pointers no initial value, so an earlier call would go through an
    // indeterminate pointer.
    retranslateUi();
}

// Sets the texts that depend on the language, apart from the building of the controls, so it can
// run again on a finished form without creating anything. A new control with a caption needs its
// text here, not in the build methods.
void TF_SolicitacaoCompraLoteDetalhe::retranslateUi() {
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhe Solicitação de Compra "));
    // The caption follows the state of the batch as well as the language, so the choice between
    // the two words is left to that method.
    mostraFecharReabrir();
    btnFecharReabrir->setToolTip(tr("Fechar/Reabrir Solicitação"));
    btnGerarRelatorio->setText(tr("Gerar Relatório de Fechamento"));
    btnGerarRelatorio->setToolTip(tr("Gerar e gravar novamente o relatório de fechamento"));

    // Pairs object names with texts. The names have to match those given through caption, legend
    // and named. The legend labels and the two captions inside gbSituacao are in the same list as
    // the header captions.
    ui::setLabelTexts(this, {{"lblLote", tr("Lote")},
                             {"lblEmpresa", tr("Empresa")},
                             {"lblData", tr("Data")},
                             {"lblDescricao", tr("Descrição")},
                             {"lblTipoSolicitacao", tr("Tipo Solicitação")},
                             {"lblAlmoxarifado", tr("Almoxarifado")},
                             {"lblSolicitante", tr("Solicitante")},
                             {"lblOrdemServico", tr("Ordem Serviço")},
                             {"lblUsoInterno", tr("Uso Interno")},
                             {"lblUsuarioFechamento", tr("Usuário: ")},
                             {"lblDataFechamento", tr("Data: ")},
                             {"lblAguardandoAprovacao", tr("Aguardando Aprovação")},
                             {"lblAprovadas", tr("Aprovadas")},
                             {"lblReprovadas", tr("Reprovadas")},
                             {"lblEmCompra", tr("Em Compra")},
                             {"lblCompradas", tr("Compradas")},
                             {"lblBaixadas", tr("Baixadas")}});
    // The order is bound to setValues in buildHeader: the first item stores "1" and the second
    // "2". Swapping the texts alone would show stock batches as direct application.
    rdgTipoSolicitacao->setItems({tr("Estoque"), tr("Aplicação Direta")});
    dbchkPrioridadeCompra->setText(tr("Prioridade Compra"));
    gbSituacao->setTitle(tr("Situação"));
    btnPesqAlmoxarifado->setToolTip(tr("Pesquisar Almoxarifado"));
    btnPesquisaSolicitante->setToolTip(tr("Pesquisar Solicitante"));
    btnPesquisaOrdemServico->setToolTip(tr("Pesquisar Ordem Serviço"));
    btnAdicionarSolicitacao->setToolTip(tr("Adicionar Solicitação"));
    btnModificaSolicitacao->setToolTip(tr("Modificar Solicitação"));
    btnExcluiSolicitacao->setToolTip(tr("Excluir Solicitação"));

    // One title for each visible column, keyed by the part of the column name after the view's
    // prefix. The four hidden columns have no entry. The title for CODIGO_EMPENHO is translated
    // from m_tituloConta on each run, so it follows both the chart of accounts and the language.
    const std::pair<const char*, QString> titulos[] = {
        {"ID_SOLICITACAO_COMPRA", tr("Chave")},
        {"ANO_SOLICITACAO", tr("Ano")},
        {"NUMERO_SOLICITACAO", tr("N° Solicitação")},
        {"CODIGO_MATERIAL", tr("Código")},
        {"MATERIAL", tr("Material")},
        {"QUANTIDADE", tr("Qtde")},
        {"CODIGO_UNIDADE_MEDIDA", tr("Und")},
        {"CODIGO_OBJETO_CUSTO_ORCAMENTO", tr("Obj. de Custo")},
        {"CODIGO_EMPENHO", tr(m_tituloConta)},
        {"DATA_APROVACAO", tr("Data Aprovação")},
        {"AUTORIZANTE", tr("Usuário Aprovação")}};
    // Rebuilds the full column name that buildItems gave: "MATERIAL" becomes
    // "cxGridSolicitacaoDBTableView1MATERIAL".
    for (const auto& [campo, titulo] : titulos)
        cxGridSolicitacaoDBTableView1->setColumnCaption(
            QString("cxGridSolicitacaoDBTableView1") + campo, titulo);
    // Words the decision again from the copy held in the form, so a change of language needs no
    // new read of the database.
    UltimaDecisao::mostra(lblUltimaDecisao, m_ultimaDecisao);
}

// Lays the header out as a grid of three columns: captions, controls, and the situation box at the
// right. The lambdas bind, text and line do the repeated work, and row counts the lines placed so
// far, so a new line is added by calling line at the wanted place.
QWidget* TF_SolicitacaoCompraLoteDetalhe::buildHeader() {
    Panel1 = named(new QFrame(ClientArea), "Panel1");
    Panel1->setFixedHeight(329);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    // Ties a control to a field of the batch record and returns it with its own type, so the calls
    // can be nested around named.
    const auto bind = [this](auto* control, const char* field) {
        control->setDataSource(&dsMainTable);
        control->setDataField(field);
        return control;
    };
    // A read-only value of the batch in bold navy. The label is a child of Panel1, which the three
    // labels of the situation box have to change afterwards.
    const auto text = [&](const char* name, const char* field) {
        return boldNavy(bind(named(new ui::DBLabel(Panel1), name), field));
    };
    int row = 0;
    // Adds one header line; title is the object name of its caption. With stretchLast the last
    // control takes the spare width: for lblAlmoxarifado the edit and the button get factor 0 and
    // the description gets 1.
    const auto line = [&](const char* title, std::initializer_list<QWidget*> controls,
                          bool stretchLast) {
        auto* box = new QHBoxLayout;
        for (QWidget* c : controls)
            box->addWidget(c, stretchLast && c == *(controls.end() - 1) ? 1 : 0);
        // Without a growing control the spare width goes to this stretch, which keeps the controls
        // together at the left.
        if (!stretchLast)
            box->addStretch(1);
        grid->addWidget(caption(title, Panel1), row, 0);
        // The counter moves on here, after the caption has used it, so caption and controls land
        // on the same grid row.
        grid->addLayout(box, row++, 1);
    };

    txtLote = text("txtLote", "ID_SOLICITACAO_LOTE");
    line("lblLote", {txtLote}, true);
    txtEmpresa = text("txtEmpresa", "DESCRICAO_EMPRESA");
    line("lblEmpresa", {txtEmpresa}, true);
    edtData = bind(named(new ui::DBDateEdit(Panel1), "edtData"), "DATA_SOLICITACAO");
    edtData->setFixedWidth(100);
    line("lblData", {edtData}, false);
    edtDescricao = bind(named(new ui::DBEdit(Panel1), "edtDescricao"), "DESCRICAO");
    edtDescricao->setCharCase(ui::CharCase::Upper);
    edtDescricao->setFixedWidth(616);
    line("lblDescricao", {edtDescricao}, false);

    rdgTipoSolicitacao =
        bind(named(new ui::DBRadioGroup(QString(), Panel1), "rdgTipoSolicitacao"), "TIPO");
    // Two blank items hold the places of the two values until retranslateUi supplies the texts.
    rdgTipoSolicitacao->setItems({QString(), QString()});
    rdgTipoSolicitacao->setValues({"1", "2"});
    rdgTipoSolicitacao->setColumns(2);
    rdgTipoSolicitacao->setFlat(true);
    rdgTipoSolicitacao->setFixedWidth(260);
    line("lblTipoSolicitacao", {rdgTipoSolicitacao}, false);

    dbedtAlmoxarifado =
        bind(named(new ui::DBEdit(Panel1), "dbedtAlmoxarifado"), "CODIGO_ALMOXARIFADO");
    dbedtAlmoxarifado->setFixedWidth(70);
    btnPesqAlmoxarifado = lookupButton("btnPesqAlmoxarifado", Panel1);
    lblDescAlmoxarifado = text("lblDescAlmoxarifado", "DESCRICAO_ALMOXARIFADO");
    line("lblAlmoxarifado", {dbedtAlmoxarifado, btnPesqAlmoxarifado, lblDescAlmoxarifado}, true);

    dbedtSolicitante =
        bind(named(new ui::DBEdit(Panel1), "dbedtSolicitante"), "CODIGO_FUNCIONARIO");
    dbedtSolicitante->setFixedWidth(70);
    btnPesquisaSolicitante = lookupButton("btnPesquisaSolicitante", Panel1);
    cxdblblNome_solicitante = text("cxdblblNome_solicitante", "NOME_FUNCIONARIO");
    line("lblSolicitante", {dbedtSolicitante, btnPesquisaSolicitante, cxdblblNome_solicitante},
         true);

    dbedtOrdemSErvico =
        bind(named(new ui::DBEdit(Panel1), "dbedtOrdemSErvico"), "SEQUENCIAL_ORDEM_SERVICO");
    dbedtOrdemSErvico->setFixedWidth(70);
    btnPesquisaOrdemServico = lookupButton("btnPesquisaOrdemServico", Panel1);
    dbchkPrioridadeCompra =
        bind(named(new ui::DBCheckBox(QString(), Panel1), "dbchkPrioridadeCompra"), "PRIORIDADE");
    // The field holds "1" or "0", so the box needs both values to translate its state in either
    // direction.
    dbchkPrioridadeCompra->setValueChecked("1");
    dbchkPrioridadeCompra->setValueUnchecked("0");
    // A plain widget serves as the space before the check box, because line accepts widgets and no
    // layout spacers.
    auto* gap = new QWidget(Panel1);
    gap->setFixedWidth(24);
    line("lblOrdemServico",
         {dbedtOrdemSErvico, btnPesquisaOrdemServico, gap, dbchkPrioridadeCompra}, false);

    dbmmUsoInterno = bind(named(new ui::DBMemo(Panel1), "dbmmUsoInterno"), "uso_interno");
    dbmmUsoInterno->setFixedSize(616, 50);
    line("lblUsoInterno", {dbmmUsoInterno}, false);
    // After the nine lines row is 9, an empty row past the last one. It takes the spare height of
    // the fixed panel, so the lines stay together at the top.
    grid->setRowStretch(row, 1);

    gbSituacao = named(new QGroupBox(Panel1), "gbSituacao");
    gbSituacao->setFixedWidth(260);
    auto* situacao = new QGridLayout(gbSituacao);
    txtSituacao = text("txtSituacao", "situacao_fechamento");
    txtUsuarioFechamento = text("txtUsuarioFechamento", "usuario_fechamento");
    txtDataFechamento = text("txtDataFechamento", "data_fechamento");
    // The text lambda made these labels children of Panel1. They move into the group box, whose
    // layout places them below.
    for (QWidget* w :
         {static_cast<QWidget*>(txtSituacao), static_cast<QWidget*>(txtUsuarioFechamento),
          static_cast<QWidget*>(txtDataFechamento)})
        w->setParent(gbSituacao);
    // Spans both columns because the situation has no caption of its own, unlike the user and the
    // date below it.
    situacao->addWidget(txtSituacao, 0, 0, 1, 2);
    situacao->addWidget(named(new QLabel(gbSituacao), "lblUsuarioFechamento"), 1, 0);
    situacao->addWidget(txtUsuarioFechamento, 1, 1);
    situacao->addWidget(named(new QLabel(gbSituacao), "lblDataFechamento"), 2, 0);
    situacao->addWidget(txtDataFechamento, 2, 1);
    situacao->setColumnStretch(1, 1);
    // Takes grid rows 0 to 3 in the third column, beside the lines for batch, company, date and
    // description.
    grid->addWidget(gbSituacao, 0, 2, 4, 1, Qt::AlignTop | Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    // Tab order: date, description, stock room, requester, service order, priority, note,
    // type.
    QWidget* order[] = {edtData,          edtDescricao,      dbedtAlmoxarifado,
                        dbedtSolicitante, dbedtOrdemSErvico, dbchkPrioridadeCompra,
                        dbmmUsoInterno,   rdgTipoSolicitacao};
    // Links each control to the one before it, from the second on, so eight controls take seven
    // calls. The calls have to run in array order to form a single chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Has to name the head of the chain above; change both together.
    FirstTabField = edtData;
    return Panel1;
}

// Puts the item grid at the left and a narrow column of buttons at the right. The grid shows the
// items and the buttons act on them.
QWidget* TF_SolicitacaoCompraLoteDetalhe::buildItems() {
    Panel2 = named(new QFrame(ClientArea), "Panel2");
    auto* layout = new QHBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cxGridSolicitacao = named(new QWidget(Panel2), "cxGridSolicitacao");
    auto* gridLayout = new QVBoxLayout(cxGridSolicitacao);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    cxGridSolicitacaoDBTableView1 =
        named(new ui::GridView(cxGridSolicitacao), "cxGridSolicitacaoDBTableView1");
    // A visible column. Its name is the view's prefix plus the suffix, the same rule retranslateUi
    // uses to find it again, and its caption is set there.
    const auto column = [](const char* name, const char* field, int width) {
        return GridColumn{.name = QString("cxGridSolicitacaoDBTableView1") + name,
                          .fieldName = field,
                          .width = width,
                          .centredHeader = true,
                          .readOnly = true};
    };
    // A column the user does not see, which still ties its field to the view. It needs neither a
    // width nor a title.
    const auto hidden = [](const char* name, const char* field) {
        return GridColumn{.name = QString("cxGridSolicitacaoDBTableView1") + name,
                          .fieldName = field,
                          .visible = false,
                          .readOnly = true};
    };
    cxGridSolicitacaoDBTableView1->setColumns(
        {column("ID_SOLICITACAO_COMPRA", "ID_SOLICITACAO_COMPRA", 70),
         column("ANO_SOLICITACAO", "ANO_SOLICITACAO", 39),
         column("NUMERO_SOLICITACAO", "NUMERO_SOLICITACAO", 101),
         column("CODIGO_MATERIAL", "CODIGO_MATERIAL", 60), column("MATERIAL", "MATERIAL", 201),
         column("QUANTIDADE", "QUANTIDADE", 57),
         column("CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", 36),
         column("CODIGO_OBJETO_CUSTO_ORCAMENTO", "CODIGO_OBJETO_CUSTO_ORCAMENTO", 84),
         column("CODIGO_EMPENHO", "CODIGO_EMPENHO", 98),
         column("DATA_APROVACAO", "DATA_APROVACAO", 129), column("AUTORIZANTE", "AUTORIZANTE", 102),
         hidden("APROVADO", "APROVADO"), hidden("ORDEM_COMPRA", "ORDEM_COMPRA"),
         hidden("NUMERO_PROCESSO", "NUMERO_PROCESSO"), hidden("DATA_BAIXA", "DATA_BAIXA")});
    // Items are changed in the requisition form and not in the cells, so the view as a whole is
    // read-only besides its columns.
    cxGridSolicitacaoDBTableView1->setReadOnly(true);
    cxGridSolicitacaoDBTableView1->setGridStyle(windowsStandard());
    // The grid follows the data source of the items, while the header controls follow dsMainTable,
    // the batch.
    cxGridSolicitacaoDBTableView1->setDataSource(&DS_SolicitacaoCompra);
    gridLayout->addWidget(cxGridSolicitacaoDBTableView1);
    AttachPopupMenu2(cxGridSolicitacaoDBTableView1);

    Panel3 = named(new QFrame(Panel2), "Panel3");
    Panel3->setFixedWidth(32);
    auto* buttons = new QVBoxLayout(Panel3);
    buttons->setContentsMargins(2, 0, 2, 0);
    btnAdicionarSolicitacao =
        ui::iconButton("btnAdicionarSolicitacao", QStyle::SP_FileDialogNewFolder, Panel3);
    btnModificaSolicitacao =
        ui::iconButton("btnModificaSolicitacao", QStyle::SP_FileDialogDetailedView, Panel3);
    btnExcluiSolicitacao = ui::iconButton("btnExcluiSolicitacao", QStyle::SP_TrashIcon, Panel3);
    // A button of 28 pixels plus the two side margins of 2 fills the 32 pixels of Panel3 exactly.
    // Change these sizes together.
    for (QWidget* b : {static_cast<QWidget*>(btnAdicionarSolicitacao),
                       static_cast<QWidget*>(btnModificaSolicitacao),
                       static_cast<QWidget*>(btnExcluiSolicitacao)}) {
        b->setFixedSize(28, 28);
        buttons->addWidget(b);
    }
    // Holds the buttons at the top when the grid grows taller.
    buttons->addStretch(1);
    layout->addWidget(cxGridSolicitacao, 1);
    layout->addWidget(Panel3);
    return Panel2;
}

// Builds the colour key for the states of an item, from waiting for approval to written off. Only
// lblBaixadas is kept in a member; the other entries are reached by object name.
QWidget* TF_SolicitacaoCompraLoteDetalhe::buildLegend() {
    Panel4 = named(new QFrame(ClientArea), "Panel4");
    Panel4->setFixedHeight(28);
    auto* row = new QHBoxLayout(Panel4);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(legend("lblAguardandoAprovacao", QColor(128, 0, 128), Panel4));
    row->addWidget(legend("lblAprovadas", QColor(0, 128, 0), Panel4));
    row->addWidget(legend("lblReprovadas", QColor(255, 0, 0), Panel4));
    row->addWidget(legend("lblEmCompra", QColor(0, 0, 255), Panel4));
    // Uses the form's normal text colour instead of a fixed one. It is read once, when the form is
    // built.
    row->addWidget(legend("lblCompradas", palette().color(QPalette::WindowText), Panel4));
    lblBaixadas = legend("lblBaixadas", QColor(128, 128, 128), Panel4);
    row->addWidget(lblBaixadas);
    row->addStretch(1);
    return Panel4;
}
