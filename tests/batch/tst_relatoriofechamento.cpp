/*
 * Builds closed purchase batches in a scratch database and checks three things: the PDF that comes
 * out, the page layout held in memory, and the text colour chosen for an item row. `init` installs
 * new services and a new logged-in session for each run; a report test then inserts a batch with
 * `criaLote`, hands its id to `GeraPdf` or `Paginas` and inspects the result. PDFs are read back
 * through `pdftotext` and `pdftoppm`, which must be installed where the tests run. Services and
 * session are reached through global state, so `init` and `cleanup` keep one test from affecting
 * the next.
 */
#include "batch/RelatorioFechamentoLote.h"
#include "librarysession.h"
#include "platform/format/formats.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using kolva::test::LibrarySession;

namespace {

// A batch of company 1 closed by Carla; each item (material, stock room, quantity, type,
// priority) gets the number 2099/<position>.
struct Item {
    // Must exist in `kolva_mat.material`: `criaLote` inserts by selecting from that table, so an
    // unknown code adds no item.
    int material;
    int almoxarifado;
    // Goes into the SQL unquoted, so it needs a decimal point: "29.5" here is printed as "29,5".
    QString quantidade;
    // On the first listed item, 1 ticks the Estoque box of the report header and 2 ticks Aplicação
    // Direta.
    int tipo = 1;
    QString prioridade = "0";
};

// Services whose private temporary folder is gone: nothing can be written there.
class PastaInexistente final : public kolva::ui::Services {
public:
    kolva::ui::MessageResult message(kolva::ui::MessageKind, const QString&, const QString&,
                                     kolva::ui::MessageButtons) override {
        return kolva::ui::MessageResult::Ok;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool openWithAssociatedProgram(const QString&) override { return false; }
    QString clipboardText() const override { return {}; }
    void setClipboardText(const QString&) override {}
    // The parent folder exists but "removida" is never created in it, so writing fails for
    // whichever user runs the test, which withdrawn permissions would not ensure for root.
    QString privateTempFolder() override { return m_root.filePath("removida"); }

private:
    QTemporaryDir m_root;
};

// Waits for the program and returns its standard output. Failure comes back as text starting with
// "falhou", so a caller can tell it from real output and show the program's error text.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // `waitForFinished` gives false when the program could not start or ran past 60 seconds. The
    // exit status is tested before the exit code because the code means nothing after a crash.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "falhou: " + programa + " " + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The closing report of a batch and the colours of the batch's item rows.
class tst_RelatorioFechamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs `init` and `cleanup` around each data row as well, so every row of a `_data`
    // table gets its own database.
    void init();
    void cleanup();
    void pdfListsItemsWithStockRecordAndTheUser();
    void pricesOfTenThousandOrMore();
    void headerCheckBoxesFollowFirstRow_data();
    void headerCheckBoxesFollowFirstRow();
    void batchWithoutListedItemsStillPrints();
    void linkInTempFolderIsReplacedNotFollowed();
    void unwritableTempFolderIsAClearError();
    void rowColours_data();
    void rowColours();

private:
    qlonglong criaLote(const QList<Item>& itens);
    // Runs on the scratch database's own access, not on the data module's login, and needs a live
    // `m_session`.
    QString scalar(const QString& sql) { return m_session->scratch().scalar(sql); }

    // Its constructor points the global `DataModule_Library` at its module and its destructor sets
    // that to null, so two sessions must not overlap.
    std::unique_ptr<LibrarySession> m_session;
};

void tst_RelatorioFechamento::initTestCase() {
    // Set explicitly so that expected texts such as "12.345,68" do not depend on the machine's
    // locale.
    kolva::format::settings().decimalSeparator = ',';
    kolva::format::settings().thousandSeparator = '.';
}

void tst_RelatorioFechamento::init() {
    // Also replaces services left by the previous test, such as `PastaInexistente`.
    kolva::ui::setServices(std::make_unique<kolva::ui::ScriptedServices>());
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
}

void tst_RelatorioFechamento::cleanup() {
    // Must happen before the next `init`. Assigning over a live session would build the new one
    // first and then destroy the old one, whose destructor would null the `DataModule_Library`
    // just set.
    m_session.reset();
}

// Inserts the batch, then its items in list order, and returns the batch id. Item numbers restart
// at 1 on each call, so a second call in the same test would reuse them. The batch itself is
// always in stock room 1, whatever room its items name.
qlonglong tst_RelatorioFechamento::criaLote(const QList<Item>& itens) {
    const qlonglong id =
        scalar("INSERT INTO kolva_mat.solicitacao_lote (codigo_empresa, tipo, descricao, "
               "codigo_almoxarifado, codigo_funcionario, data_fechamento, usuario_fechamento) "
               "VALUES (1, 1, 'T-lote', 1, 3, localtimestamp(0), 'SOLICITANTE1') "
               "RETURNING id_solicitacao_lote")
            .toLongLong();
    for (int i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        // The unit of measure is copied from the material row. `%1` occurs twice and a single
        // `arg` fills both: the second item gets number 2 and the note "Obs item 2". The `arg`
        // calls must keep the order of the markers, since each fills the lowest one left.
        scalar(QString("INSERT INTO kolva_mat.solicitacao_compra (ano_solicitacao, "
                       "numero_solicitacao, codigo_empresa, origem, tipo, codigo_material, "
                       "quantidade, codigo_unidade_medida, codigo_almoxarifado, "
                       "codigo_funcionario, prioridade, aprovado, id_solicitacao_lote, "
                       "observacao) SELECT 2099, %1, 1, 'L', %2, m.codigo_material, %3, "
                       "m.codigo_unidade_medida, %4, 3, '%5', 'P', %6, 'Obs item %1' FROM "
                       "kolva_mat.material m WHERE m.codigo_material = %7")
                   .arg(i + 1)
                   .arg(it.tipo)
                   .arg(it.quantidade)
                   .arg(it.almoxarifado)
                   .arg(it.prioridade)
                   .arg(id)
                   .arg(it.material));
    }
    return id;
}

void tst_RelatorioFechamento::pdfListsItemsWithStockRecordAndTheUser() {
    // 1006 has no active stock record in stock room 1: it belongs to the batch, not to the
    // report.
    const qlonglong id =
        criaLote({{1001, 1, "137"}, {1003, 1, "29.5"}, {1006, 1, "77"}, {1001, 6, "41"}});
    QString caminho;
    KOLVA_DB(caminho = RelatorioFechamentoLote::GeraPdf(id));
    QCOMPARE(QFileInfo(caminho).fileName(), QString("Relatorio.pdf"));
    QCOMPARE(QFileInfo(caminho).absolutePath(),
             QDir(kolva::ui::services().privateTempFolder()).absolutePath());

    // `-layout` keeps the columns of a printed row on one text line, which `linhaDe` relies on;
    // the final "-" sends the text to standard output.
    const QString texto = executa("pdftotext", {"-layout", caminho, "-"});
    QVERIFY2(!texto.startsWith("falhou"), qPrintable(texto));
    const QStringList linhas = texto.split('\n');
    // The spaces around the number stop "2099/1" from matching "2099/10". `simplified` reduces
    // column padding to single spaces, so " 137 " can be searched for as a whole value. With no
    // match the result is empty and the caller's `contains` fails.
    auto linhaDe = [&linhas](const QString& solicitacao) {
        for (const QString& l : linhas)
            if (l.contains(" " + solicitacao + " "))
                return l.simplified();
        return QString();
    };
    QVERIFY2(linhaDe("2099/1").contains("PAPEL SULFITE A4 75G"), qPrintable(texto));
    QVERIFY2(linhaDe("2099/1").contains(" 137 "), qPrintable(linhaDe("2099/1")));
    QVERIFY2(linhaDe("2099/2").contains("TONER IMPRESSORA"), qPrintable(texto));
    QVERIFY2(linhaDe("2099/2").contains(" 29,5 "), qPrintable(linhaDe("2099/2")));
    // The item's stock room 6 differs from the batch's room 1, and it must still be listed.
    QVERIFY2(linhaDe("2099/4").contains(" 41 "), qPrintable(texto));
    QVERIFY2(!texto.contains("2099/3") && !texto.contains("CABO FLEX"), qPrintable(texto));
    // The name expected is the session's login, not SOLICITANTE1, whom `criaLote` stores as the
    // one who closed the batch.
    QVERIFY(texto.contains("Usuário: APROVADOR1"));
    QVERIFY(texto.contains("Solicitação de Compra"));
    QVERIFY(texto.contains("CORVANTA Software"));
    QVERIFY(texto.contains("Pag. 1"));
    QVERIFY(texto.contains("Emissão " + QDate::currentDate().toString("dd/MM/yyyy")));
    QVERIFY(texto.contains("Obs item 2"));

    QTemporaryDir saida;
    const QString png = saida.filePath("pagina");
    // Renders page one to show that the file can be drawn, not just searched for text.
    // `-singlefile` leaves out the page number, so the output is exactly "pagina.png".
    const QString r = executa(
        "pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", caminho, png});
    QVERIFY2(!r.startsWith("falhou"), qPrintable(r));
    QVERIFY(QFileInfo(png + ".png").size() > 0);
}

void tst_RelatorioFechamento::pricesOfTenThousandOrMore() {
    // A purchase yesterday at 12,345.678 and entries that lift the average cost past 10,000.
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
        "codigo_empresa, data, fornecedor, situacao) VALUES (2099, 9001, 1, localtimestamp(0) "
        "- interval '1 day', 'FORNECEDOR CARO', 'A')"));
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.ordem_compra_item (id_item_compra, ano_ordem_compra, "
        "numero_ordem_compra, codigo_material, quantidade, quantidade_recebida, valor_unitario) "
        "VALUES (9001, 2099, 9001, 1003, 1, 0, 12345.678)"));
    // The quantity of 100000 gives this entry enough weight to pull the average towards 25000
    // despite stock already recorded at lower cost.
    KOLVA_DB(m_session->scratch().db().execute(
        "INSERT INTO kolva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, "
        "codigo_empresa, data, tipo, quantidade, custo_unitario, documento) VALUES (1003, 1, 1, "
        "localtimestamp(0) - interval '1 day', 'E', 100000, 25000, 'NF CARA')"));
    const qlonglong id = criaLote({{1003, 1, "1"}});
    // The expected average is asked of the database, so the test does not depend on the exact
    // stock movements already there.
    const QString custo =
        scalar("SELECT round(kolva_mat.custo_medio(1003, localtimestamp(0), 1), 2)");
    // Guards the premise: below 10,000 the later comparison would no longer cover large values.
    QVERIFY(custo.toDouble() >= 10000);

    QString caminho;
    KOLVA_DB(caminho = RelatorioFechamentoLote::GeraPdf(id));
    const QString texto = executa("pdftotext", {"-layout", caminho, "-"});
    // 12345.678 rounded to two places, with a point for thousands and a comma for decimals.
    QVERIFY2(texto.contains("12.345,68"), qPrintable(texto));
    QVERIFY2(texto.contains(kolva::format::formatFloat("#,0.00;-#,0.00", custo.toDouble())),
             qPrintable(texto));
}

void tst_RelatorioFechamento::headerCheckBoxesFollowFirstRow_data() {
    QTest::addColumn<int>("tipoPrimeiro");
    QTest::addColumn<int>("tipoSegundo");
    QTest::addColumn<QString>("prioridadePrimeiro");
    QTest::addColumn<QString>("prioridadeSegundo");
    // Ticked: Estoque, Aplicação Direta, Prioridade Compra?
    QTest::addColumn<QList<bool>>("marcadas");
    QTest::newRow("all of type 2") << 2 << 2 << "0"
                                   << "0" << QList<bool>{false, true, false};
    // The second item has the opposite type and priority, so a header that looked at any item but
    // the first would tick different boxes.
    QTest::newRow("first row of type 1") << 1 << 2 << "0"
                                         << "1" << QList<bool>{true, false, false};
    QTest::newRow("first row of type 2") << 2 << 1 << "1"
                                         << "0" << QList<bool>{false, true, true};
}

void tst_RelatorioFechamento::headerCheckBoxesFollowFirstRow() {
    QFETCH(int, tipoPrimeiro);
    QFETCH(int, tipoSegundo);
    QFETCH(QString, prioridadePrimeiro);
    QFETCH(QString, prioridadeSegundo);
    QFETCH(QList<bool>, marcadas);
    // Listed by material: 1001 comes first although it was entered last.
    const qlonglong id = criaLote({{1003, 1, "2", tipoSegundo, prioridadeSegundo},
                                   {1001, 1, "5", tipoPrimeiro, prioridadePrimeiro}});
    kolva::report::Layout paginas;
    // `Paginas` returns the layout without a PDF, so the state of each box can be read directly.
    KOLVA_DB(paginas = RelatorioFechamentoLote::Paginas(id));
    // A failed `QCOMPARE` leaves the function, so `pages[0]` below is reached only when the page
    // exists.
    QCOMPARE(paginas.pageCount(), 1);
    QList<bool> caixas;
    for (const auto& item : paginas.pages[0].items)
        if (item.kind == kolva::report::PageItem::Kind::CheckBox)
            caixas << item.checked;
    // Comparing whole lists fixes the number of boxes and their order as well as their state.
    QCOMPARE(caixas, marcadas);
}

void tst_RelatorioFechamento::batchWithoutListedItemsStillPrints() {
    const qlonglong id = criaLote({{1006, 1, "10"}});
    QString caminho;
    KOLVA_DB(caminho = RelatorioFechamentoLote::GeraPdf(id));
    const QString texto = executa("pdftotext", {caminho, "-"});
    QVERIFY2(texto.contains("Solicitação de Compra"), qPrintable(texto));
    // Means something only after the title was found, which proves that text was extracted.
    QVERIFY(!texto.contains("CABO"));
}

void tst_RelatorioFechamento::linkInTempFolderIsReplacedNotFollowed() {
    QTemporaryDir fora;
    const QString alvo = fora.filePath("alheio.txt");
    {
        // The inner scope closes the file, so its content is on disk before the report runs.
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("não tocar");
    }
    const QString pasta = kolva::ui::services().privateTempFolder();
    const QString link = QDir(pasta).filePath("Relatorio.pdf");
    // The link takes the very name the report will use and points outside the private folder.
    QVERIFY(QFile::link(alvo, link));

    const qlonglong id = criaLote({{1001, 1, "3"}});
    QString caminho;
    KOLVA_DB(caminho = RelatorioFechamentoLote::GeraPdf(id));
    QCOMPARE(caminho, link);
    QVERIFY(!QFileInfo(caminho).isSymLink());
    QFile pdf(caminho);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QFile f(alvo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Unchanged content shows that the report was not written through the link.
    QCOMPARE(QString::fromUtf8(f.readAll()), QString("não tocar"));
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"Relatorio.pdf"});
}

void tst_RelatorioFechamento::unwritableTempFolderIsAClearError() {
    const qlonglong id = criaLote({{1001, 1, "3"}});
    // Swapped in only after the batch exists, so that the missing folder is met by `GeraPdf`
    // alone.
    kolva::ui::setServices(std::make_unique<PastaInexistente>());
    try {
        (void)RelatorioFechamentoLote::GeraPdf(id);
        QFAIL("the report was written into a folder that does not exist");
    } catch (const kolva::db::DatabaseError& e) {
        // Handled separately so that a database failure cannot pass for the expected file error.
        QFAIL(qPrintable("database error: " + e.technicalText()));
    } catch (const std::runtime_error& e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // The message must name the full file; the reason after the colon is not compared.
        QVERIFY2(mensagem.startsWith("Não foi possível gravar o arquivo \"") &&
                     mensagem.contains("removida/Relatorio.pdf\": "),
                 qPrintable(mensagem));
    }
}

// Taken together the rows describe an order of decisions. With flag 1 a write-off date gives grey
// before anything else; with flag 0 the date is ignored. Then "N" is red, and "S" is green without
// a process, blue with a process but no order, and black with both. Pending, an empty state or
// another flag value gives purple.
void tst_RelatorioFechamento::rowColours_data() {
    QTest::addColumn<QString>("aprovado");
    QTest::addColumn<QString>("processo");
    QTest::addColumn<QString>("ordemCompra");
    QTest::addColumn<QString>("dataBaixa");
    QTest::addColumn<int>("utilizaBaixa");
    QTest::addColumn<QColor>("cor");
    const QColor roxo(128, 0, 128), verde(0, 128, 0), vermelho(255, 0, 0), azul(0, 0, 255),
        preto(0, 0, 0), cinza(128, 128, 128);
    const QString baixa = "01/02/2026";
    QTest::newRow("1 pending") << "P"
                               << ""
                               << ""
                               << "" << 1 << roxo;
    // An order of "0" counts as no order, just like an empty one.
    QTest::newRow("2 approved") << "S"
                                << ""
                                << "0"
                                << "" << 1 << verde;
    QTest::newRow("3 rejected") << "N"
                                << ""
                                << ""
                                << "" << 1 << vermelho;
    QTest::newRow("3 rejected with a process stays red") << "N"
                                                         << "7001"
                                                         << ""
                                                         << "" << 1 << vermelho;
    QTest::newRow("4 approved with a process, no order") << "S"
                                                         << "7001"
                                                         << "0"
                                                         << "" << 1 << azul;
    QTest::newRow("5 approved with an order") << "S"
                                              << "5002"
                                              << "5002"
                                              << "" << 1 << preto;
    // Green rather than black: without a process the order number has no effect.
    QTest::newRow("5 an order without a process") << "S"
                                                  << ""
                                                  << "5002"
                                                  << "" << 1 << verde;
    QTest::newRow("6 written off, whatever its state") << "S"
                                                       << ""
                                                       << "" << baixa << 1 << cinza;
    QTest::newRow("6 pending and written off") << "P"
                                               << ""
                                               << "" << baixa << 1 << cinza;
    QTest::newRow("6 rejected and written off") << "N"
                                                << "7001"
                                                << "" << baixa << 1 << cinza;
    QTest::newRow("write-off unused: by its state") << "N"
                                                    << ""
                                                    << "" << baixa << 0 << vermelho;
    QTest::newRow("write-off unused: bought") << "S"
                                              << "5002"
                                              << "5002" << baixa << 0 << preto;
    QTest::newRow("7 empty state") << ""
                                   << ""
                                   << ""
                                   << "" << 1 << roxo;
    // With flag 1 the same item would be green; the unknown flag 2 overrides its approval.
    QTest::newRow("7 other write-off flag") << "S"
                                            << ""
                                            << ""
                                            << "" << 2 << roxo;
    // The thousands point must not make the number read as missing, which would turn blue into
    // green.
    QTest::newRow("grouped process number") << "S"
                                            << "1.234"
                                            << ""
                                            << "" << 1 << azul;
}

void tst_RelatorioFechamento::rowColours() {
    QFETCH(QString, aprovado);
    QFETCH(QString, processo);
    QFETCH(QString, ordemCompra);
    QFETCH(QString, dataBaixa);
    QFETCH(int, utilizaBaixa);
    QFETCH(QColor, cor);
    // Four strings filled by position: swapping two would still compile, so the order must follow
    // `EstadoItem`.
    const CoresItemLote::EstadoItem item{aprovado, processo, ordemCompra, dataBaixa};
    QCOMPARE(CoresItemLote::corDoTexto(item, utilizaBaixa), cor);
    // Takes no item, so the same background is expected for every row of the table.
    QCOMPARE(CoresItemLote::fundoSelecionado(), QColor(10, 36, 106));
}

// The `.moc` include after it is needed because the `Q_OBJECT` class is defined in this source
// file, not in a header.
QTEST_MAIN(tst_RelatorioFechamento)
#include "tst_relatoriofechamento.moc"
