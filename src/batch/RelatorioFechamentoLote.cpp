/*
 * Builds the closing report of one batch and gives it either as a PDF file or as placed pages.
 * Each call makes a short-lived Relatorio, whose constructor runs the query and lays out the
 * header, detail and footer bands. Elements hold field names or callbacks rather than values, so
 * the data is read only when the report runs. RelatorioFechamentoBeforePrint fills m_cabecalho and
 * the logo just before that, and the check boxes and the user name in the footer read them from
 * there.
 */
#include "batch/RelatorioFechamentoLote.h"

#include "batch/RelatorioFechamentoStatements.h"
#include "platform/db/query.h"
#include "platform/report/querypipeline.h"
#include "platform/report/report.h"
#include "platform/ui/tempfiles.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QBuffer>
#include <QCoreApplication>

#include <array>
#include <optional>

using kolva::db::Query;
using kolva::report::Band;
using kolva::report::Element;
using kolva::report::SystemVariable;
using kolva::report::TextStyle;

namespace RelatorioFechamentoLote {

namespace {

const TextStyle texto{};
const TextStyle negrito{.bold = true};
const TextStyle direita{.alignment = Qt::AlignRight | Qt::AlignTop};
const TextStyle sublinhado{.underline = true};
const QString formatoPreco = "#,0.00;-#,0.00";

// What the header shows of the first row and of the session, set before printing.
struct Cabecalho {
    bool estoque = false;
    bool aplicacaoDireta = false;
    bool prioridadeCompra = false;
    QString nomeUsuario;
};

// RelatorioFechamento on Q_Relatorio for one batch.
class Relatorio final {
    // Gives tr() to a class that is not a QObject, with RelatorioFechamentoLote as the translation
    // context.
    Q_DECLARE_TR_FUNCTIONS(RelatorioFechamentoLote)

public:
    explicit Relatorio(qlonglong idSolicitacaoLote);

    [[nodiscard]] kolva::report::Layout paginas() { return m_report.layout(); }
    [[nodiscard]] QByteArray pdf();

private:
    void montaCabecalho(Band& banda, double largura);
    void montaCampos(Band& banda);
    void montaTitulosColunas(Band& banda, double largura);
    void montaDetalhe(Band& banda, double largura);
    void montaEstoque(Band& banda);
    void montaRodape(Band& banda, double largura);
    void RelatorioFechamentoBeforePrint();

    // The query must stay declared before the pipeline: members are built in this order, and the
    // pipeline is constructed on the query.
    Query Q_Relatorio;
    kolva::report::QueryPipeline PipeRelatorio;
    kolva::report::Report RelatorioFechamento;
    kolva::report::Report& m_report = RelatorioFechamento;
    // The callbacks keep pointers to this member and to the object itself, so a Relatorio must
    // stay where it was constructed and outlive its printing.
    Cabecalho m_cabecalho;
    // Points to the image element made by montaCabecalho; null until then.
    Element* LogoEmpresa = nullptr;
};

Relatorio::Relatorio(qlonglong idSolicitacaoLote)
    : Q_Relatorio(&Data_Base())
    , PipeRelatorio(Q_Relatorio) {
    Q_Relatorio.setObjectName("Q_Relatorio");
    Q_Relatorio.setSql(RelatorioFechamentoStatements::relatorio());
    Q_Relatorio.setParam("id_solicitacao_lote", idSolicitacaoLote);
    // The query opens before any layout, so a database error leaves the constructor at once and no
    // report is produced.
    Q_Relatorio.open();

    m_report.setDocumentName("Relatorio");
    m_report.setPageSize(QPageSize(QPageSize::Letter));
    m_report.setMargins(QMarginsF(6.35, 6.35, 6.35, 6.35));
    m_report.setPipeline(&PipeRelatorio);
    m_report.beforePrint = [this] { RelatorioFechamentoBeforePrint(); };
    // Read only after the page size and margins are set; the bands take their right edges from
    // this width.
    const double largura = m_report.bodyWidth();
    montaCabecalho(m_report.pageHeader(), largura);
    montaDetalhe(m_report.detail(), largura);
    montaRodape(m_report.pageFooter(), largura);
}

// The whole PDF is built in memory, so nothing reaches the disk until printing has succeeded.
QByteArray Relatorio::pdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    m_report.printToPdf(buffer);
    return buffer.data();
}

void Relatorio::montaCabecalho(Band& banda, double largura) {
    // The header also holds the column titles, whose lower line lies at 87.8, just inside this
    // height. Moving a field down means checking it against the upper line at 82.3: the last one,
    // USO_INTERNO, ends at 72.0 + 8.7 = 80.7.
    banda.setHeight(88.6);
    // An empty image keeps the place; the logo is put in before printing.
    LogoEmpresa = &banda.addImage({0.8, 1.1, 47.9, 16.1}, QImage());
    banda.addText({147.1, 11.4, largura - 147.1, 7}, tr("Solicitação de Compra"),
                  TextStyle{.pointSize = 14, .bold = true});
    banda.addLine({0, 18.5}, {largura, 18.5});
    banda.addBox({0, 18.8, largura, 8.2}, QColor(233, 233, 233));
    const TextStyle rotulo9{.pointSize = 9};
    const TextStyle valor9{.pointSize = 9, .bold = true};
    banda.addText({17.7, 20.6, 11, 5}, tr("Chave:"), rotulo9);
    banda.addField({28.8, 20.6, 38, 5}, "CHAVE_LOTE", valor9);
    banda.addText({68.5, 20.6, 13, 5}, tr("Número"), rotulo9);
    banda.addField({81.5, 20.6, 60, 5}, "NUMERO", valor9);
    montaCampos(banda);
    montaTitulosColunas(banda, largura);
}

void Relatorio::montaCampos(Band& banda) {
    // Labels are right-aligned and end at 25.2, which leaves a gap of 2 before the values at 27.2.
    auto rotulo = [&banda](double y, const QString& texto) {
        banda.addText({0, y, 25.2, 4}, texto, direita);
    };
    // Returns the element so that the caller can still set its display format, as the date does.
    auto valor = [&banda](double y, const QString& campo) -> Element& {
        return banda.addField({27.2, y, 150.3, 4}, campo, texto);
    };
    // Takes a pointer to the flag instead of its value, because all flags are still false while
    // the layout is built. The box reads the flag when the callback runs.
    auto caixa = [&banda](double x, double y, const QString& texto, bool Cabecalho::*marca,
                          Cabecalho* cabecalho) {
        banda.addCheckBox({x, y + 0.3, 3, 3}, [cabecalho, marca] { return cabecalho->*marca; });
        // The parameter texto hides the text style of the same name, hence the qualified name.
        banda.addText({x + 4, y, 40, 4}, texto, ::RelatorioFechamentoLote::texto);
    };
    rotulo(29.1, tr("Empresa:"));
    valor(29.1, "EMPRESA");
    rotulo(34.4, tr("Data:"));
    valor(34.4, "DATA").displayFormat = "dd/mm/yyyy";
    rotulo(39.7, tr("Descrição:"));
    valor(39.7, "DESCRICAO");
    rotulo(45.0, tr("Tipo Solicitação"));
    caixa(27.2, 45.0, tr("Estoque"), &Cabecalho::estoque, &m_cabecalho);   // ckbEstoque
    caixa(52.0, 45.0, tr("Aplicação Direta"), &Cabecalho::aplicacaoDireta, // ckbAplicacaoDireta
          &m_cabecalho);
    rotulo(50.3, tr("Almoxarifado"));
    valor(50.3, "ALMOXARIFADO");
    rotulo(55.6, tr("Solicitante"));
    valor(55.6, "SOLICITANTE");
    rotulo(60.6, tr("Ordem Serviço"));
    valor(60.6, "ORDEM_SERVICO");
    caixa(27.2, 66.4, tr("Prioridade Compra?"), &Cabecalho::prioridadeCompra, // ckbPrioridadeCompra
          &m_cabecalho);
    rotulo(72.0, tr("Uso Interno"));
    TextStyle memo = texto;
    memo.wordWrap = true;
    banda.addField({27.2, 72.0, 150.3, 8.7}, "USO_INTERNO", memo);
}

void Relatorio::montaTitulosColunas(Band& banda, double largura) {
    banda.addLine({0, 82.3}, {largura, 82.3});
    banda.addLine({0, 87.8}, {largura, 87.8});
    const std::pair<double, QString> titulos[] = {
        {0.8, tr("Chave")},       {12.4, tr("Solicitação")}, {31.7, tr("Código")},
        {42.8, tr("Material")},   {84.1, tr("Classif.")},    {96.3, tr("Marca")},
        {108.5, tr("Qtde")},      {123.3, tr("Und")},        {149.5, tr("Ult Compra")},
        {166.9, tr("Observação")}};
    for (const auto& [x, titulo] : titulos)
        banda.addText({x, 83.6, 20, 4}, titulo, negrito);
    // The cost title is right-aligned over its figures: 129.9 + 19.1 = 149.0, the same right edge
    // as the CUSTO_MEDIO field in the detail band, 134.7 + 14.3. Change both together.
    TextStyle negritoDireita = negrito;
    negritoDireita.alignment = direita.alignment;
    banda.addText({129.9, 83.6, 19.1, 4}, tr("Custo Médio"), negritoDireita);
}

void Relatorio::montaDetalhe(Band& banda, double largura) {
    banda.setHeight(43.1);
    // The frame follows the band's height, so it still encloses the item when the band grows.
    banda.addBox({0, 0, largura, 43.1}).stretchWithBand = true;
    banda.addField({0.8, 0.5, 11, 4}, "CHAVE_SOLICITACAO", texto);
    banda.addField({12.4, 0.5, 19, 4}, "SOLICITACAO", texto);
    banda.addField({32.5, 0.5, 9.5, 4}, "CODIGO_MATERIAL", direita);
    TextStyle material = texto;
    material.wordWrap = true;
    // Two edges meet here: the wrapped description may reach down to 0.5 + 9.3 = 9.8, and the
    // stock box starts at 10.3.
    banda.addField({42.8, 0.5, 40.8, 9.3}, "DESCRICAO_MATERIAL", material);
    banda.addField({84.1, 0.5, 11.5, 4}, "CLASSIFICACAO", texto);
    banda.addField({96.3, 0.5, 11.8, 4}, "MARCA", texto);
    banda.addField({100.5, 0.5, 15, 4}, "QUANTIDADE", direita);
    banda.addField({116.2, 0.5, 13, 9.3}, "UNIDADE_MEDIDA", material);
    banda.addField({134.7, 0.5, 14.3, 4}, "CUSTO_MEDIO", direita).displayFormat = formatoPreco;
    banda.addField({151.8, 0.5, 13.7, 4}, "PRECO_ULTIMA_COMPRA", direita).displayFormat =
        formatoPreco;
    // The width is what remains of the page body, less 0.8 to keep the text off the frame.
    banda.addMemo({166.9, 0.5, largura - 166.9 - 0.8, 37.0}, "OBSERVACAO", material);
    montaEstoque(banda);
}

void Relatorio::montaEstoque(Band& banda) {
    const double x = 11.6;
    const double y = 10.3;
    banda.addBox({x, y, 71.4, 27.3});
    TextStyle titulo = negrito;
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    banda.addText({x, y + 0.6, 71.4, 4}, tr("Estoque"), titulo);
    banda.addLine({x, y + 4.8}, {x + 71.4, y + 4.8});
    TextStyle rotulo = texto;
    rotulo.wordWrap = true;
    // Draws a titled block of three label and value rows. Rows are 4.5 apart but labels are 7.5
    // high, so only the last label has room for a second line: its row starts at 10.3 + 10.5 + 9 =
    // 29.8 and ends at 37.3, just above the box's lower edge at 37.6.
    auto coluna = [&](double esquerda, double largRotulo, double largValor, const QString& nome,
                      const std::array<std::pair<QString, const char*>, 3>& linhas) {
        banda.addText({esquerda, y + 6, largRotulo, 4}, nome, sublinhado);
        double topo = y + 10.5;
        for (const auto& [texto, campo] : linhas) {
            banda.addText({esquerda, topo, largRotulo, 7.5}, texto, rotulo);
            banda.addField({esquerda + largRotulo, topo, largValor, 4}, campo, direita);
            topo += 4.5;
        }
    };
    coluna(x + 1.5, 13, 17, tr("Estoque"),
           {{{tr("Atual"), "ESTOQUE_ATUAL"},
             {tr("Mínimo"), "ESTOQUE_MINIMO"},
             {tr("Máximo"), "ESTOQUE_MAXIMO"}}});
    // This block ends at 34 + 19 + 17 = 70 from the box's left edge, inside its width of 71.4;
    // wider values need a wider box.
    coluna(x + 34, 19, 17, tr("Consumo"),
           {{{tr("Mês Atual"), "CONSUMO_MES_ATUAL"},
             {tr("Mês Anterior"), "CONSUMO_MES_ANTERIOR"},
             {tr("Solicitações Pendentes"), "QTDE_SOLICITACAO_PENDENTE"}}});
}

void Relatorio::montaRodape(Band& banda, double largura) {
    banda.setHeight(5.0);
    banda.addLine({0, 0.2}, {largura, 0.2});
    banda.addText({0, 1, 60, 4}, "CORVANTA Software", texto);
    // A callback again, since the user name is still empty when the footer is laid out.
    banda.addValue(
        {61.1, 1, 60, 4}, [this] { return m_cabecalho.nomeUsuario; }, texto);
    banda.addSystem({123.3, 1, 45, 4}, SystemVariable::PrintDateTime, tr("Emissão "), texto);
    banda.addSystem({largura - 30, 1, 30, 4}, SystemVariable::PageNumber, tr("Pag. "), direita);
}

void Relatorio::RelatorioFechamentoBeforePrint() {
    // LogotipoEmpresa answers nothing when the logo cannot be read: the report goes on.
    if (const std::optional<QImage> logo = LogotipoEmpresa())
        LogoEmpresa->image = *logo;
    // Type 1 ticks stock and type 2 direct application; another value leaves both boxes clear. The
    // type comes from the query's current row, and the header shows it for the whole batch.
    const int tipo = PipeRelatorio.value("TIPO").toInt();
    m_cabecalho.estoque = tipo == 1;
    m_cabecalho.aplicacaoDireta = tipo == 2;
    m_cabecalho.prioridadeCompra = PipeRelatorio.value("PRIORIDADE_COMPRA").toInt() != 0;
    m_cabecalho.nomeUsuario = tr("Usuário: %1").arg(UsuarioBanco());
}

} // namespace

QString GeraPdf(qlonglong idSolicitacaoLote) {
    // The PDF is complete before the file is touched, so a failing query or layout leaves the
    // previous report in place.
    const QByteArray pdf = Relatorio(idSolicitacaoLote).pdf();
    return kolva::ui::writePrivateTempFile(nomeArquivo, pdf);
}

kolva::report::Layout Paginas(qlonglong idSolicitacaoLote) {
    return Relatorio(idSolicitacaoLote).paginas();
}

} // namespace RelatorioFechamentoLote
