// The design of the requisition form: its controls, their names, texts and bindings.

#include "requisition/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include "platform/ui/buttons.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblabel.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/gridview.h"
#include "platform/ui/language.h"
#include "platform/ui/radiogroup.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using kolva::ui::GridColumn;
namespace ui = kolva::ui;

namespace {

// Hands the widget back with its own type, so creating it, naming it and storing it in a member
// fit in one expression. The name matters at run time: retranslateUi reaches captions and grid
// columns through such names, so renaming one here means renaming it there too.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Captions get their text in retranslateUi, found by name.
QLabel* label(QWidget* parent, const char* name) {
    return named(new QLabel(parent), name);
}

// Names take the room there is: a long one is cut, never widens the form.
void navyBold(QWidget* w) {
    // With the Ignored policy the layout disregards the width of the text. A label styled here
    // therefore depends on the stretch its row or column gives it, such as the 1 passed to
    // addWidget beside a code field.
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The palette and the font are copied, changed in one respect and set back, so the other
    // colours, the family and the size stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

ui::SpeedButton* lookupButton(const char* name, QWidget* parent) {
    auto* b = named(new ui::SpeedButton("...", parent), name);
    b->setFixedSize(22, 22);
    return b;
}

// A figure that is not bound to any field: it reads 0,00 until code sets its text. In the stock
// panel the name must begin with a two-letter prefix, because the caption's name is derived from
// the rest of it.
QLabel* staticText(const char* name, QWidget* parent) {
    auto* l = named(new QLabel("0,00", parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(76);
    return l;
}

// The bar is created without text, and retranslateUi fills it in by name. Filling the background
// has to be switched on, since a QLabel otherwise lets its parent show through and the white text
// would lose its navy ground.
QLabel* titleBar(const char* name, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(4, 1, 4, 1);
    return l;
}

} // namespace

// Builds the form from top to bottom: header, the two tabs, then the last decision below them,
// where it stays in sight whichever tab is open. The tabs have the only stretch, so they take the
// extra height. retranslateUi must come last, because it dereferences controls that the build
// methods create, and until it runs the tabs and captions are blank.
void TF_Detalhe_Solicitacao_Compra_Usuario::buildDesign() {
    setObjectName("F_Detalhe_Solicitacao_Compra_Usuario");
    resize(791, 660);
    auto* client = new QVBoxLayout(ClientArea);
    client->setContentsMargins(4, 4, 4, 4);
    client->addWidget(buildHeader());
    PageControl1 = named(new QTabWidget(ClientArea), "PageControl1");
    TabSheet1 = buildGeneralPage();
    PageControl1->addTab(TabSheet1, QString());
    Anexos = buildAttachmentsPage();
    PageControl1->addTab(Anexos, QString());
    client->addWidget(PageControl1, 1);
    lblUltimaDecisao = UltimaDecisao::criaRotulo(ClientArea);
    client->addWidget(lblUltimaDecisao);
    retranslateUi();
}

// Sets texts only and creates nothing, so it can run again on a finished form. Besides the
// translations it reads two pieces of state, the chart of accounts setting and the last decision,
// so a change in plano_contas_unificado reaches the caption of Label15 when this runs again.
void TF_Detalhe_Solicitacao_Compra_Usuario::retranslateUi() {
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhe Solicitação de Compra"));
    // The tab is looked up by its page and not by a fixed number, so the captions stay right if
    // the tabs are reordered.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), tr("Geral"));
    PageControl1->setTabText(PageControl1->indexOf(Anexos), tr("Anexos"));

    AdrockDBRadioGroup1->setTitle(tr("Tipo Solicitação"));
    // The order must match the values set in buildHeader: the first item, Estoque, stands for 1 in
    // TIPO and the second, Aplicação Direta, for 2. Swapping the captions alone would change the
    // meaning of stored records.
    AdrockDBRadioGroup1->setItems({tr("Estoque"), tr("Aplicação Direta")});
    // The keys are object names, not members. Those starting with lblEstoque, lblConsumo and the
    // like belong to captions that buildStockPanel names from their figures. Label15 is left out
    // of the list because its text depends on the chart of accounts and is set separately.
    ui::setLabelTexts(this, {{"Label2", tr("Solicitação")},
                             {"Label3", tr("Data")},
                             {"Label1", tr("Empresa")},
                             {"Label12", tr("Almoxarifado")},
                             {"Label4", tr("Material")},
                             {"Label6", tr("Família")},
                             {"Label7", tr("Grupo")},
                             {"Label5", tr("Marca")},
                             {"Label8", tr("Qtde")},
                             {"Label9", tr("Prev. Entrega")},
                             {"Label13", tr("Solicitante")},
                             {"lblOrdemServico", tr("Ordem Serviço")},
                             {"Label10", tr("Observação")},
                             {"Label11", tr("Uso Interno")},
                             {"Label14", tr("Objeto Custo")},
                             {"ttlEstoque", tr("Estoque")},
                             {"lblEstoqueInicial", tr("Atual")},
                             {"lblEstoqueMinimo", tr("Mínimo")},
                             {"lblEstoqueMaximo", tr("Máximo")},
                             {"ttlConsumo", tr("Consumo")},
                             {"lblConsumoAtual", tr("Mês atual")},
                             {"lblConsumoAnterior", tr("Mês anterior")},
                             {"lblConsumoTrimestral", tr("Consumo Médio")},
                             {"ttlPendentes", tr("Solicitações e Compras Pendentes")},
                             {"lblSolicitacoesPendentes", tr("Solicitações Pendentes")},
                             {"lblOrdensPendentes", tr("Ordens Pendentes")},
                             {"lblPrecoUltimaCompra", tr("Preço da última compra")}});
    // The unified chart of accounts calls the commitment an account.
    Label15->setText(planoUnificado() ? tr("Conta Contábil") : tr("Empenho"));
    DBCheckBox1->setText(tr("Prioridade Compra?"));
    GroupBox1->setTitle(tr("Classificação Consumo"));

    for (QWidget* b : {static_cast<QWidget*>(b_Empresa), static_cast<QWidget*>(B_Almoxarifado),
                       static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(b_usuario),
                       static_cast<QWidget*>(btnOrdemServico), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton4)})
        b->setToolTip(tr("Pesquisar (F3)"));
    B_SolicitacoesPendentes->setToolTip(tr("Solicitações Pendentes"));
    B_AdicionaAnexo->setToolTip(tr("Adiciona Anexo"));
    B_ExcluiAnexo->setToolTip(tr("Exclui Anexo"));
    B_VisualizaAnexo->setToolTip(tr("Visualizar Anexo"));
    Visualiza1->setText(tr("Visualiza Anexo"));

    // These names must equal the ones buildAttachmentsPage puts together, the view's name followed
    // by the short column name: cxGrid5DBTableView1 and Usuario give cxGrid5DBTableView1Usuario.
    // The columns get no caption there.
    const std::pair<const char*, QString> colunas[] = {
        {"cxGrid5DBTableView1Descricao", tr("Descrição")},
        {"cxGrid5DBTableView1NomeArquivo", tr("Nome Arquivo")},
        {"cxGrid5DBTableView1EnviaFornecedor", tr("Envia p/ Fornecedor")},
        {"cxGrid5DBTableView1Usuario", tr("Usuário")},
        {"cxGrid5DBTableView1Data", tr("Data")}};
    for (const auto& [name, caption] : colunas)
        cxGrid5DBTableView1->setColumnCaption(name, caption);
    // Shown again from the decision already held, so the label follows the language without
    // another read of the record. The optional is empty on a new instance, and that case is passed
    // on as it is.
    UltimaDecisao::mostra(lblUltimaDecisao, m_ultimaDecisao);
}

// Returns the fixed-height panel that stays above the tabs. Each bound control in it points at
// dsSolicitacaoCompra, so the record they show is decided in one place, not control by control.
QWidget* TF_Detalhe_Solicitacao_Compra_Usuario::buildHeader() {
    Panel1 = named(new QFrame(ClientArea), "Panel1");
    Panel1->setFixedHeight(108);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(0, 0, 0, 0);

    AdrockDBRadioGroup1 = named(new ui::DBRadioGroup(Panel1), "AdrockDBRadioGroup1");
    // Two blank items stand in for the captions until retranslateUi supplies them. Items and
    // values are paired by position, so both lists need the same length and order.
    AdrockDBRadioGroup1->setItems({QString(), QString()});
    AdrockDBRadioGroup1->setValues({"1", "2"});
    AdrockDBRadioGroup1->setColumns(2);
    AdrockDBRadioGroup1->setFocusPolicy(Qt::ClickFocus); // no tab stop
    AdrockDBRadioGroup1->setDataSource(&dsSolicitacaoCompra);
    AdrockDBRadioGroup1->setDataField("TIPO");

    DBEdit8 = named(new ui::DBEdit(Panel1), "DBEdit8");
    DBEdit8->setFixedWidth(34);
    DBEdit7 = named(new ui::DBEdit(Panel1), "DBEdit7");
    DBEdit7->setFixedWidth(76);
    AdrockDBDateTimeEdit1 = named(new ui::DBDateEdit(Panel1), "AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setFixedWidth(90);
    DBEdit1 = named(new ui::DBEdit(Panel1), "DBEdit1");
    DBEdit1->setFixedWidth(60);
    b_Empresa = lookupButton("b_Empresa", Panel1);
    DBTxtEmpresa = named(new ui::DBLabel(Panel1), "DBTxtEmpresa");
    navyBold(DBTxtEmpresa);

    // Year and number together identify the requisition, so they share one caption, Label2. The
    // stretch after them keeps both fields at the left of the widened column.
    auto* chave = new QHBoxLayout;
    chave->addWidget(DBEdit8);
    chave->addWidget(DBEdit7);
    chave->addStretch(1);
    auto* empresa = new QHBoxLayout;
    empresa->addWidget(DBEdit1);
    empresa->addWidget(b_Empresa);
    empresa->addWidget(DBTxtEmpresa, 1);

    // The type group covers rows 0 and 1 of the first column, with number and date beside it in
    // row 0. The company caption follows in row 2, and its line in row 3 spans all five columns to
    // leave room for a long name.
    grid->addWidget(AdrockDBRadioGroup1, 0, 0, 2, 1);
    grid->addWidget(label(Panel1, "Label2"), 0, 1);
    grid->addLayout(chave, 0, 2);
    grid->addWidget(label(Panel1, "Label3"), 0, 3);
    grid->addWidget(AdrockDBDateTimeEdit1, 0, 4);
    grid->addWidget(label(Panel1, "Label1"), 2, 0);
    grid->addLayout(empresa, 3, 0, 1, 5);
    grid->setColumnStretch(2, 1);

    const std::pair<ui::DBEdit*, const char*> campos[] = {
        {DBEdit8, "ANO_SOLICITACAO"}, {DBEdit7, "NUMERO_SOLICITACAO"}, {DBEdit1, "CODIGO_EMPRESA"}};
    for (const auto& [edit, field] : campos) {
        edit->setDataSource(&dsSolicitacaoCompra);
        edit->setDataField(field);
    }
    AdrockDBDateTimeEdit1->setDataSource(&dsSolicitacaoCompra);
    AdrockDBDateTimeEdit1->setDataField("DATA");
    DBTxtEmpresa->setDataSource(&dsSolicitacaoCompra);
    DBTxtEmpresa->setDataField("RAZAO_SOCIAL");
    return Panel1;
}

// Lays the fields out on the left and the stock panel on the right. The lambdas share the row
// counter by reference, so the order of the calls is the order on screen, and a new field goes in
// by placing its call at the right spot. The page has no parent here; addTab in buildDesign takes
// it over.
QWidget* TF_Detalhe_Solicitacao_Compra_Usuario::buildGeneralPage() {
    auto* page = named(new QWidget, "TabSheet1");
    auto* left = new QWidget(page);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Generic because edits, labels, dates, memos and the check box are bound alike. It returns
    // the control with its own type, so it can wrap named and still be assigned to the typed
    // member.
    const auto bind = [this](auto* control, const char* field) {
        control->setDataSource(&dsSolicitacaoCompra);
        control->setDataField(field);
        return control;
    };
    // One line of caption, code, button and name. Button and name may be null; without a name a
    // stretch fills the rest, so the edit stays at the left. The name is taken as a QLabel, which
    // lets the unbound txtOrdemServico pass as well as the DBLabels. The row advances in the last
    // call, after caption and line have both used it.
    const auto codeRow = [&](QLabel* caption, ui::DBEdit* edit, QWidget* button, QLabel* name) {
        edit->setFixedWidth(70);
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        if (button)
            line->addWidget(button);
        if (name)
            line->addWidget(name, 1);
        else
            line->addStretch(1);
        grid->addWidget(caption, row, 0);
        grid->addLayout(line, row++, 1);
    };
    const auto nameLabel = [&](const char* name, const char* field) {
        auto* l = bind(named(new ui::DBLabel(left), name), field);
        navyBold(l);
        return l;
    };

    DBEdit13 = bind(named(new ui::DBEdit(left), "DBEdit13"), "CODIGO_ALMOXARIFADO");
    B_Almoxarifado = lookupButton("B_Almoxarifado", left);
    DBTxtAlmoxarifado = nameLabel("DBTxtAlmoxarifado", "NOME_ALMOXARIFADO");
    codeRow(label(left, "Label12"), DBEdit13, B_Almoxarifado, DBTxtAlmoxarifado);

    DBEdit2 = bind(named(new ui::DBEdit(left), "DBEdit2"), "CODIGO_MATERIAL");
    SpeedButton6 = lookupButton("SpeedButton6", left);
    DBTxtMaterial = nameLabel("DBTxtMaterial", "MATERIAL");
    codeRow(label(left, "Label4"), DBEdit2, SpeedButton6, DBTxtMaterial);

    DBText2 = nameLabel("DBText2", "FAMILIA");
    DBText3 = nameLabel("DBText3", "GRUPO");
    // Family and group share a row. Their labels ignore their own text width and have equal
    // stretch, so each gets half of the space left by the caption between them.
    auto* familia = new QHBoxLayout;
    familia->addWidget(DBText2, 1);
    familia->addSpacing(8);
    familia->addWidget(label(left, "Label7"));
    familia->addSpacing(8);
    familia->addWidget(DBText3, 1);
    grid->addWidget(label(left, "Label6"), row, 0);
    grid->addLayout(familia, row++, 1);

    Label5 = label(left, "Label5");
    DBEdit5 = bind(named(new ui::DBEdit(left), "DBEdit5"), "MARCA");
    grid->addWidget(Label5, row, 0);
    grid->addWidget(DBEdit5, row++, 1);

    DBEdit3 = bind(named(new ui::DBEdit(left), "DBEdit3"), "QUANTIDADE");
    DBEdit3->setFixedWidth(70);
    // A long unit is cut, never runs into the delivery caption, whatever the language.
    DBTxtQuantidade = bind(named(new ui::DBLabel(left), "DBTxtQuantidade"), "UNIDADE_MEDIDA");
    navyBold(DBTxtQuantidade);
    DBTxtQuantidade->setElided(true);
    AdrockDBDateTimeEdit2 =
        bind(named(new ui::DBDateEdit(left), "AdrockDBDateTimeEdit2"), "PREVISAO_ENTREGA");
    AdrockDBDateTimeEdit2->setFixedWidth(90);
    auto* quantidade = new QHBoxLayout;
    quantidade->addWidget(DBEdit3);
    quantidade->addWidget(DBTxtQuantidade, 1);
    auto* previsao = label(left, "Label9");
    // Minimum stops this caption from shrinking below its text. When the row gets tight, the unit
    // label beside the quantity gives way instead.
    previsao->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    quantidade->addWidget(previsao);
    quantidade->addWidget(AdrockDBDateTimeEdit2);
    grid->addWidget(label(left, "Label8"), row, 0);
    grid->addLayout(quantidade, row++, 1);

    DBEdit11 = bind(named(new ui::DBEdit(left), "DBEdit11"), "CODIGO_FUNCIONARIO");
    b_usuario = lookupButton("b_usuario", left);
    DBTxtSolicitante = nameLabel("DBTxtSolicitante", "NOME_FUNCIONARIO");
    codeRow(label(left, "Label13"), DBEdit11, b_usuario, DBTxtSolicitante);

    edtOrdemServico =
        bind(named(new ui::DBEdit(left), "edtOrdemServico"), "SEQUENCIAL_ORDEM_SERVICO");
    btnOrdemServico = lookupButton("btnOrdemServico", left);
    // A plain label, not bound to a field as the other names are: the description of the service
    // order reaches the form as a string, through mostraOrdemServico.
    txtOrdemServico = named(new QLabel(left), "txtOrdemServico");
    navyBold(txtOrdemServico);
    lblOrdemServico = label(left, "lblOrdemServico");
    codeRow(lblOrdemServico, edtOrdemServico, btnOrdemServico, txtOrdemServico);

    DBCheckBox1 = bind(named(new ui::DBCheckBox(QString(), left), "DBCheckBox1"), "PRIORIDADE");
    // No caption cell is needed, as the box carries its own text. Column 1 lines it up with the
    // fields above.
    grid->addWidget(DBCheckBox1, row++, 1);

    const QFont times("Times New Roman", 10);
    DBMemo1 = bind(named(new ui::DBMemo(left), "DBMemo1"), "OBSERVACAO");
    DBMemo1->setMaxLength(1024);
    DBMemo1->setFont(times);
    DBMemo1->setMinimumHeight(40);
    grid->addWidget(label(left, "Label10"), row, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, row, 1);
    // Spare height goes to the two memos, roughly 2 to 1 in favour of OBSERVACAO, while the other
    // rows keep their height. The counter moves on only here, since caption and memo must land in
    // the same row.
    grid->setRowStretch(row++, 2);
    DBMemo2 = bind(named(new ui::DBMemo(left), "DBMemo2"), "USO_INTERNO");
    DBMemo2->setMaxLength(250);
    DBMemo2->setFont(times);
    DBMemo2->setMinimumHeight(30);
    grid->addWidget(label(left, "Label11"), row, 0, Qt::AlignTop);
    grid->addWidget(DBMemo2, row, 1);
    grid->setRowStretch(row++, 1);

    GroupBox1 = buildClassification(left);
    grid->addWidget(GroupBox1, row++, 0, 1, 2);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(left, 1);
    GrupoEstoque = buildStockPanel(page);
    // Aligned to the top, the panel keeps its natural height instead of being stretched to that of
    // the fields. Its width is fixed, so widening the form benefits the left side.
    layout->addWidget(GrupoEstoque, 0, Qt::AlignTop);
    return page;
}

// Two lines, each with a code and its description, both read from fields of the same record.
// Unlike the code rows of the page, edit, button and name have grid columns of their own here, so
// the two lines align with each other.
QGroupBox* TF_Detalhe_Solicitacao_Compra_Usuario::buildClassification(QWidget* parent) {
    auto* box = named(new QGroupBox(parent), "GroupBox1");
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    const auto line = [&](int row, QLabel* caption, ui::DBEdit* edit, ui::SpeedButton* button,
                          ui::DBLabel* name, const char* field, const char* nameField) {
        edit->setDataSource(&dsSolicitacaoCompra);
        edit->setDataField(field);
        edit->setFixedWidth(90);
        name->setDataSource(&dsSolicitacaoCompra);
        name->setDataField(nameField);
        navyBold(name);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(name, row, 3);
    };
    Label15 = label(box, "Label15");
    DBEdit14 = named(new ui::DBEdit(box), "DBEdit14");
    SpeedButton5 = lookupButton("SpeedButton5", box);
    DBText1 = named(new ui::DBLabel(box), "DBText1");
    line(0, Label15, DBEdit14, SpeedButton5, DBText1, "CODIGO_EMPENHO", "DESCRICAO_EMPENHO");
    Label14 = label(box, "Label14");
    DBEdit12 = named(new ui::DBEdit(box), "DBEdit12");
    SpeedButton4 = lookupButton("SpeedButton4", box);
    DBText4 = named(new ui::DBLabel(box), "DBText4");
    line(1, Label14, DBEdit12, SpeedButton4, DBText4, "CODIGO_OBJETO_CUSTO_ORCAMENTO",
         "DESC_OBJETO_CUSTO_ORCAMENTO");
    // The descriptions ignore their text width, so this stretch is what gives them the rest of the
    // box.
    grid->setColumnStretch(3, 1);
    return box;
}

// Three groups of figures, each under a title bar across all three columns: caption, value and an
// optional button. Nothing here is bound to the record; the values are plain labels for code to
// fill.
QGroupBox* TF_Detalhe_Solicitacao_Compra_Usuario::buildStockPanel(QWidget* parent) {
    auto* box = named(new QGroupBox(parent), "GrupoEstoque");
    // The captions, figures and title bars created below inherit this font from the box; the bars
    // only add bold.
    box->setFont(QFont("Arial", 9));
    box->setFixedWidth(280);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Each figure's caption is named after its value: lblX beside stX.
    const auto figure = [&](QLabel* text, QWidget* extra = nullptr) {
        // Cutting the first two characters turns stEstoqueInicial into EstoqueInicial, and the
        // prefix makes it lblEstoqueInicial, the key retranslateUi uses. A new figure therefore
        // needs an entry there under the derived name, or its caption stays blank.
        const QByteArray name = "lbl" + text->objectName().mid(2).toLatin1();
        grid->addWidget(label(box, name.constData()), row, 0);
        grid->addWidget(text, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    grid->addWidget(titleBar("ttlEstoque", box), row++, 0, 1, 3);
    figure(stEstoqueInicial = staticText("stEstoqueInicial", box));
    figure(stEstoqueMinimo = staticText("stEstoqueMinimo", box));
    figure(stEstoqueMaximo = staticText("stEstoqueMaximo", box));
    grid->addWidget(titleBar("ttlConsumo", box), row++, 0, 1, 3);
    figure(stConsumoAtual = staticText("stConsumoAtual", box));
    figure(stConsumoAnterior = staticText("stConsumoAnterior", box));
    figure(stConsumoTrimestral = staticText("stConsumoTrimestral", box));
    grid->addWidget(titleBar("ttlPendentes", box), row++, 0, 1, 3);
    // Created before the figure it belongs to, because figure places it in the third column of the
    // same row.
    B_SolicitacoesPendentes = named(new QToolButton(box), "B_SolicitacoesPendentes");
    B_SolicitacoesPendentes->setText("...");
    B_SolicitacoesPendentes->setFixedSize(22, 22);
    figure(stSolicitacoesPendentes = staticText("stSolicitacoesPendentes", box),
           B_SolicitacoesPendentes);
    figure(stOrdensPendentes = staticText("stOrdensPendentes", box));
    figure(stPrecoUltimaCompra = staticText("stPrecoUltimaCompra", box));
    // Reserves the width of the one button in this column, so the figures would not shift if it
    // were hidden.
    grid->setColumnMinimumWidth(2, 22);
    return box;
}

// Puts the attachment list beside a narrow strip of buttons and adds a view entry to the inherited
// popup menu. Visualiza1 must exist by the time buildDesign calls retranslateUi, which sets its
// text.
QWidget* TF_Detalhe_Solicitacao_Compra_Usuario::buildAttachmentsPage() {
    auto* page = named(new QWidget, "Anexos");
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    cxGrid5 = named(new QWidget(page), "cxGrid5");
    auto* gridLayout = new QVBoxLayout(cxGrid5);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    cxGrid5DBTableView1 = named(new ui::GridView(cxGrid5), "cxGrid5DBTableView1");
    // Adds the view's name as prefix, so callers pass only the short column name. Designated
    // initialisers must follow the order in which GridColumn declares its members; those not
    // listed keep their defaults.
    const auto column = [](const char* name, const char* field, int width, bool readOnly) {
        return GridColumn{.name = QString("cxGrid5DBTableView1") + name,
                          .fieldName = field,
                          .width = width,
                          .centredHeader = true,
                          .readOnly = readOnly};
    };
    // Held in a variable because it needs two flags that the helper does not set. They must be set
    // before the list below is built, as the list takes a copy. This column and the description
    // are the editable ones; file name, user and date are read-only.
    GridColumn envia = column("EnviaFornecedor", "ENVIAR_FORNECEDOR", 124, false);
    envia.checkBox = true;
    envia.immediatePost = true;
    cxGrid5DBTableView1->setColumns({column("Descricao", "OBSERVACAO", 290, false),
                                     column("NomeArquivo", "NOME_ARQUIVO", 146, true), envia,
                                     column("Usuario", "USUARIO", 101, true),
                                     column("Data", "DATA", 79, true)});
    // The attachments have their own data source, separate from that of the requisition, so moving
    // through this list does not move the record shown on the other tab.
    cxGrid5DBTableView1->setDataSource(&DS_Anexos);
    gridLayout->addWidget(cxGrid5DBTableView1);

    pnlCteCad = named(new QFrame(page), "pnlCteCad");
    pnlCteCad->setFixedWidth(29);
    auto* buttons = new QVBoxLayout(pnlCteCad);
    buttons->setContentsMargins(0, 0, 0, 0);
    B_AdicionaAnexo = ui::iconButton("B_AdicionaAnexo", QStyle::SP_FileDialogNewFolder, pnlCteCad);
    B_ExcluiAnexo = ui::iconButton("B_ExcluiAnexo", QStyle::SP_TrashIcon, pnlCteCad);
    B_VisualizaAnexo =
        ui::iconButton("B_VisualizaAnexo", QStyle::SP_FileDialogContentsView, pnlCteCad);
    for (QWidget* b : {static_cast<QWidget*>(B_AdicionaAnexo), static_cast<QWidget*>(B_ExcluiAnexo),
                       static_cast<QWidget*>(B_VisualizaAnexo)}) {
        b->setFixedSize(28, 28);
        buttons->addWidget(b);
    }
    // Holds the three buttons together at the top of the strip.
    buttons->addStretch(1);
    layout->addWidget(cxGrid5, 1);
    layout->addWidget(pnlCteCad);

    // Modifica1 and PopupMenu2 are inherited. The entry is hidden and not deleted, so base class
    // code that refers to it still finds a valid action.
    Modifica1->setVisible(false);
    Visualiza1 = PopupMenu2->addAction(QString());
    Visualiza1->setObjectName("Visualiza1");
    AttachPopupMenu2(cxGrid5DBTableView1);
    return page;
}
