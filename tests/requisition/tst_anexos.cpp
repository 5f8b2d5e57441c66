/*
 * Drives the form's attachment buttons and grid, then looks for the result in three places: the
 * messages and opened files recorded by the scripted services, the attachment table, and the
 * temporary folder on disk. A test stores a row through anexa or writes a source file with grava,
 * opens the form on requisition 1 or on a new one inside enquantoAberto, and compares the table
 * once the form has closed. Session and services are renewed for every test, while the folder of
 * source files and the number separators last for the whole class.
 */
#include "platform/format/formats.h"
#include "platform/ui/buttons.h"
#include "platform/ui/gridview.h"
#include "requisicaoteste.h"
#include "requisition/AnexosSolicitacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using kolva::test::LibrarySession;
using kolva::test::Requisicoes;
using kolva::test::ServicosRoteirizados;
namespace ui = kolva::ui;

// The attachments page of the requisition form on PostgreSQL: a file goes in whole and
// comes back byte for byte into the private temporary folder under its own name only; what
// cannot be attached or written is refused with a message and stores nothing.
class tst_Anexos : public QObject, private kolva::test::SessaoDeRequisicoes {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void addStoresTheFileAtOnce_data();
    void addStoresTheFileAtOnce();
    void addOnANewRequisitionStoresItFirst();
    void addRefusals_data();
    void addRefusals();
    void viewWritesOnlyTheFileNamePart_data();
    void viewWritesOnlyTheFileNamePart();
    void viewRefusesNames_data();
    void viewRefusesNames();
    void viewTwiceReplacesTheFile();
    void removeAsks_data();
    void removeAsks();
    void emptyListAsksAndOpensNothing();
    void descriptionAndSupplierFlagAreStored();
    void typedDescriptionIsStoredBeforeTheListIsRead_data();
    void typedDescriptionIsStoredBeforeTheListIsRead();

private:
    // The values bind to $1, $2 and so on in their order.
    void execute(const QString& sql, const QVariantList& values = {}) {
        KOLVA_DB(m_session->scratch().db().execute(sql, values));
    }
    // Reads the table directly, past the form's datasets, so a row still being edited or an update
    // still cached does not show.
    QString scalar(const QString& sql) { return m_session->scratch().scalar(sql); }
    // An attachment of requisition 2099/1 stored directly.
    void anexa(const QString& nome, const QByteArray& conteudo, int enviar = 0);
    QString arquivoMostrado();
    QStringList pastaTemporaria();

    // Shared by all tests of the class and deleted with the test object.
    QTemporaryDir m_arquivos;
};

namespace {

// Gives 261 bytes: the values 0 to 255, then "fim" with a carriage return and line feed. The zero
// byte, the quotes and the line end would show any treatment of the content as text.
QByteArray todosOsBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b + QByteArray("fim\r\n");
}

QByteArray conteudoDe(const QString& caminho) {
    QFile f(caminho);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Creates the folders as needed and replaces an earlier file of the same name. The file is closed
// when this returns, so its content is complete before the form reads it.
QString grava(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(conteudo);
    return caminho;
}

// Counts the whole year, so a file attached to a new requisition counts as well.
const char* contaAnexos = "SELECT count(*) FROM kolva_mat.solicitacao_compra_anexos WHERE "
                          "ano_solicitacao = 2099";

} // namespace

void tst_Anexos::initTestCase() {
    fixaSeparadores();
}

void tst_Anexos::cleanupTestCase() {
    restauraSeparadores();
}

// QtTest calls this before each data row as well as before each test, so the rows of a table do
// not see each other's attachments.
void tst_Anexos::init() {
    abreSessao();
}

void tst_Anexos::cleanup() {
    fechaSessao();
}

// Stores the name exactly as given, without going through the form; this is how the view tests get
// names with folders or control characters into the table. The supplier flag is 0 unless told,
// whereas a file added through the form gets 1.
void tst_Anexos::anexa(const QString& nome, const QByteArray& conteudo, int enviar) {
    execute("INSERT INTO kolva_mat.solicitacao_compra_anexos (ano_solicitacao, "
            "numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor) VALUES (2099, 1, $1, $2, "
            "$3)",
            {nome, conteudo, enviar});
}

QString tst_Anexos::arquivoMostrado() {
    // When nothing was opened the result is a null string, so a comparison with a path fails
    // instead of reading the end of an empty list.
    return sv->opened().isEmpty() ? QString() : sv->opened().last();
}

// Lists the private folder and, with "../" in front, whatever lies beside it, so a file written
// one level too high turns up in the comparison. A stray x.txt beside the folder would appear as
// "../x.txt". The tests compare the complete list, which needs the parent to hold nothing but the
// private folder.
QStringList tst_Anexos::pastaTemporaria() {
    const QDir pasta(sv->privateTempFolder());
    QStringList tudo = pasta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QDir acima(pasta);
    acima.cdUp();
    for (const QString& n : acima.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (n != pasta.dirName())
            tudo << "../" + n;
    return tudo;
}

void tst_Anexos::addStoresTheFileAtOnce_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::newRow("every byte value") << todosOsBytes();
    // An empty file still has to give a stored value of zero bytes rather than NULL.
    QTest::newRow("empty file") << QByteArray("");
    // Read back in three pieces, the last one short.
    QByteArray grande;
    grande.reserve(2 * AnexosSolicitacao::pedacoLeitura + 1000);
    while (grande.size() < 2 * AnexosSolicitacao::pedacoLeitura + 1000)
        grande += todosOsBytes();
    // The loop adds blocks of 261 bytes and may overshoot by up to 260; cutting gives exactly two
    // pieces and 1000 bytes.
    grande.truncate(2 * AnexosSolicitacao::pedacoLeitura + 1000);
    QTest::newRow("larger than two pieces") << grande;
}

void tst_Anexos::addStoresTheFileAtOnce() {
    QFETCH(QByteArray, conteudo);
    // Spaces and accents in both folder and file name have to survive the way to the table and
    // back to disk.
    const QString caminho =
        grava(m_arquivos.filePath("pasta do usuário/orçamento ação.pdf"), conteudo);
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // The chosen file is scripted before the click, because the click asks for it and
            // returns only when the adding is done.
            sv->answerFile(caminho);
            form.B_AdicionaAnexo->click();
            QCOMPARE(sv->shownTexts(), QStringList());
            QCOMPARE(form.Q_Anexos.recordCount(), 1);
            // After the adding, both the list and the requisition are left in editing, ready for
            // more input.
            QCOMPARE(form.Q_Anexos.state(), kolva::db::DataSetState::Edit);
            QCOMPARE(form.MainTable->state(), kolva::db::DataSetState::Edit);
            // Viewing within the same opening reads back what was just stored, so one row covers
            // both directions.
            form.B_VisualizaAnexo->click();
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    // Joining with || gives NULL as soon as one part is NULL, so a missing user, date or content
    // fails the whole comparison. The checksum is computed by the server over the stored bytes and
    // compared with that of the source.
    QCOMPARE(scalar("SELECT nome_arquivo || '|' || enviar_fornecedor || '|' || usuario || '|' || "
                    "(data = current_date) || '|' || (observacao IS NULL) || '|' || "
                    "md5(anexo) FROM kolva_mat.solicitacao_compra_anexos WHERE "
                    "ano_solicitacao = 2099"),
             "orçamento ação.pdf|1|APROVADOR1|true|true|" +
                 QString(QCryptographicHash::hash(conteudo, QCryptographicHash::Md5).toHex()));
    QCOMPARE(arquivoMostrado(), QDir(sv->privateTempFolder()).filePath("orçamento ação.pdf"));
    QVERIFY(conteudoDe(arquivoMostrado()) == conteudo);
}

// A requisition being entered is stored (with its checks) before it gets a file.
void tst_Anexos::addOnANewRequisitionStoresItFirst() {
    const QString caminho = grava(m_arquivos.filePath("nova.txt"), "nova");
    Requisicoes req;
    // Adds the material and the quantity, which the default new record leaves empty.
    req.preenche = [](kolva::db::Query& t) {
        t.fieldByName("codigo_material").setValue(1001);
        t.fieldByName("quantidade").setValue(5);
    };
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            sv->answerFile(caminho);
            form.B_AdicionaAnexo->click();
            QCOMPARE(form.Q_Anexos.recordCount(), 1);
        },
        [&] { form.NovoRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    // enquantoAberto cancels the record and drops its cached updates before closing the form. A
    // row 900 found here was therefore written while the file was being added.
    QCOMPARE(scalar("SELECT count(*) FROM kolva_mat.solicitacao_compra WHERE ano_solicitacao = "
                    "2099 AND numero_solicitacao = 900"),
             QString("1"));
    QCOMPARE(scalar("SELECT nome_arquivo FROM kolva_mat.solicitacao_compra_anexos WHERE "
                    "numero_solicitacao = 900"),
             QString("nova.txt"));
}

void tst_Anexos::addRefusals_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<qint64>("tamanho"); // -1: no file at all
    QTest::addColumn<QString>("mensagem");
    // An empty path stands for a file dialog closed without a choice; no message is expected.
    QTest::newRow("cancelled") << QString() << qint64(0) << QString();
    QTest::newRow("vanished") << "sumiu.txt" << qint64(-1)
                              << "O arquivo \"%1\" não foi encontrado.";
    // Above the configured limit (20 MB by default), told before the bytes are read.
    QTest::newRow("over the limit") << "grande.bin" << qint64(21) * 1024 * 1024
                                    << "O arquivo \"%1\" tem 21,0 MB; um anexo pode ter no máximo "
                                       "20 MB.";
    // The literal is split after \x01 because the b that follows is a hexadecimal digit and would
    // be read as part of the escape. The message shows the replacement character where the control
    // character stood.
    QTest::newRow("control character in its name")
        << "a\x01"
           "b.txt"
        << qint64(3)
        << QString("O nome do anexo \"a%1b.txt\" não pode ser usado como nome de arquivo.")
               .arg(QChar(QChar::ReplacementCharacter));
}

void tst_Anexos::addRefusals() {
    QFETCH(QString, nome);
    QFETCH(qint64, tamanho);
    QFETCH(QString, mensagem);
    QString caminho;
    if (!nome.isEmpty()) {
        caminho = m_arquivos.filePath(nome);
        if (tamanho >= 0) {
            QFile f(caminho);
            // resize sets the length without writing content, which is enough for a check made on
            // the size.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(tamanho));
        }
    }
    // With one attachment already there, a final count of 1 shows both that nothing was added and
    // that nothing was lost.
    anexa("ja_estava.txt", "x");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            sv->answerFile(caminho);
            form.B_AdicionaAnexo->click();
            // The one message is filled with the full path; a cancelled choice shows none.
            QCOMPARE(sv->shownTexts(),
                     mensagem.isEmpty() ? QStringList() : QStringList{mensagem.arg(caminho)});
            // The list is reopened all the same, its row ready for a description.
            QCOMPARE(form.Q_Anexos.recordCount(), 1);
            QCOMPARE(form.Q_Anexos.state(), kolva::db::DataSetState::Edit);
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(scalar(contaAnexos), QString("1"));
}

void tst_Anexos::viewWritesOnlyTheFileNamePart_data() {
    QTest::addColumn<QString>("armazenado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("Windows folders") << "C:\\Users\\ana\\docs\\proposta.pdf"
                                     << "proposta.pdf";
    QTest::newRow("Unix folders") << "/tmp/outro/lista.txt"
                                  << "lista.txt";
    // Both kinds of slash separate folders, even mixed in one name, so "passwd" is all that
    // remains.
    QTest::newRow("climbing out") << "..\\../etc/passwd"
                                  << "passwd";
    QTest::newRow("no folder") << "só o nome.txt"
                               << "só o nome.txt";
}

void tst_Anexos::viewWritesOnlyTheFileNamePart() {
    QFETCH(QString, armazenado);
    QFETCH(QString, gravado);
    anexa(armazenado, todosOsBytes());
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form, [&] { form.B_VisualizaAnexo->click(); }, [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(sv->shownTexts(), QStringList());
    QCOMPARE(arquivoMostrado(), QDir(sv->privateTempFolder()).filePath(gravado));
    QCOMPARE(conteudoDe(arquivoMostrado()), todosOsBytes());
    // The complete list is compared, so a second file or a folder created from the stored path
    // would fail here.
    QCOMPARE(pastaTemporaria(), QStringList{gravado});
}

void tst_Anexos::viewRefusesNames_data() {
    QTest::addColumn<QString>("armazenado");
    // Nothing follows the last slash, so no name is left.
    QTest::newRow("only a folder") << "pasta/";
    QTest::newRow("dot") << ".";
    // Cutting the folders leaves "..", which names a folder and not a file.
    QTest::newRow("dot dot") << "C:\\docs\\..";
    QTest::newRow("blank") << "   ";
    QTest::newRow("tab") << "a\tb.txt";
}

void tst_Anexos::viewRefusesNames() {
    QFETCH(QString, armazenado);
    anexa(armazenado, "x");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form, [&] { form.B_VisualizaAnexo->click(); }, [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    // The count is cast because QCOMPARE needs the same type on both sides.
    QCOMPARE(sv->shown().size(), size_t(1));
    QCOMPARE(sv->shown().front().kind, ui::MessageKind::Warning);
    // Only the end is compared, since the message starts with the name, which differs from row to
    // row.
    QVERIFY2(sv->shownTexts().first().endsWith("não pode ser usado como nome de arquivo."),
             qPrintable(sv->shownTexts().first()));
    QCOMPARE(sv->opened(), QStringList());
    // The refusal comes before anything is written: not even an empty file may remain.
    QCOMPARE(pastaTemporaria(), QStringList());
}

void tst_Anexos::viewTwiceReplacesTheFile() {
    // Longer than the second content on purpose: if the file were overwritten without being
    // shortened, the tail of this text would follow "segunda".
    anexa("nota.txt", "primeira versão, mais longa");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            form.B_VisualizaAnexo->click();
            // The content changes behind the form's back, so the second view passes only if it
            // reads the database again and does not reuse what it loaded before.
            execute("UPDATE kolva_mat.solicitacao_compra_anexos SET anexo = 'segunda'::bytea");
            form.B_VisualizaAnexo->click();
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(sv->opened().size(), 2);
    QCOMPARE(conteudoDe(arquivoMostrado()), QByteArray("segunda"));
}

void tst_Anexos::removeAsks_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("restam");
    // The reply travels as an int and is turned back into a MessageResult in removeAsks.
    QTest::newRow("no keeps it") << int(ui::MessageResult::No) << "1";
    QTest::newRow("yes removes it") << int(ui::MessageResult::Yes) << "0";
}

void tst_Anexos::removeAsks() {
    QFETCH(int, resposta);
    QFETCH(QString, restam);
    anexa("remover.txt", "x");
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // Scripted before the click, since the question is asked and answered within it.
            sv->answer(ui::MessageResult(resposta));
            form.B_ExcluiAnexo->click();
            QCOMPARE(sv->shownTexts(), QStringList{"Deseja excluir o arquivo?"});
            QCOMPARE(sv->shown().front().buttons, ui::MessageButtons::YesNo);
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(scalar(contaAnexos), restam);
}

void tst_Anexos::emptyListAsksAndOpensNothing() {
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    kolva::test::enquantoAberto(
        form,
        [&] {
            // No reply is scripted: with an empty list the button must return before it asks.
            form.B_ExcluiAnexo->click();
            form.B_VisualizaAnexo->click();
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(sv->shownTexts(), QStringList());
    QCOMPARE(sv->opened(), QStringList());
}

// "Envia p/ Fornecedor" is stored as soon as it is clicked; a description typed in the list
// is stored when the form closes.
void tst_Anexos::descriptionAndSupplierFlagAreStored() {
    anexa("cotacao.pdf", "x", 0);
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    QString logoAposMarcar;
    kolva::test::enquantoAberto(
        form,
        [&] {
            ui::GridView* grade = form.cxGrid5DBTableView1;
            QAbstractItemModel* modelo = grade->model();
            // Columns are found by name, so the test does not depend on their order in the grid.
            const int envia = grade->columnIndex("cxGrid5DBTableView1EnviaFornecedor");
            QVERIFY(modelo->setData(modelo->index(0, envia), Qt::Checked, Qt::CheckStateRole));
            // Read while the form is still open, which shows that the click alone stored the flag
            // and that closing was not needed.
            logoAposMarcar = scalar("SELECT enviar_fornecedor FROM "
                                    "kolva_mat.solicitacao_compra_anexos WHERE "
                                    "ano_solicitacao = 2099");
            const int descricao = grade->columnIndex("cxGrid5DBTableView1Descricao");
            // Nothing posts this text here. enquantoAberto cancels only the main table, so the
            // attachment row is still in editing when the form closes, and closing has to store
            // it.
            QVERIFY(modelo->setData(modelo->index(0, descricao), "Cotação final", Qt::EditRole));
            const int nome = grade->columnIndex("cxGrid5DBTableView1NomeArquivo");
            // The stored file name is shown but cannot be edited in the list.
            QVERIFY(!(modelo->flags(modelo->index(0, nome)) & Qt::ItemIsEditable));
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(logoAposMarcar, QString("1"));
    QCOMPARE(scalar("SELECT observacao || '|' || enviar_fornecedor FROM "
                    "kolva_mat.solicitacao_compra_anexos WHERE ano_solicitacao = 2099"),
             QString("Cotação final|1"));
}

// The list is read again by another file added and by "&Novo": a description still in its
// row is stored first, or refused with a message when the column cannot hold it.
void tst_Anexos::typedDescriptionIsStoredBeforeTheListIsRead_data() {
    QTest::addColumn<QString>("botao");
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravada");
    QTest::newRow("another file") << "B_AdicionaAnexo" << 12 << QString() << "descrição 12";
    QTest::newRow("new record") << "B_Novo" << 12 << QString() << "descrição 12";
    // Long texts are compared by length: the query gives "500" for anything over 20 characters,
    // the text itself up to that, and "-" when nothing was stored.
    QTest::newRow("as long as the column") << "B_AdicionaAnexo" << 500 << QString() << "500";
    // One character over the limit: nothing is stored, so the result is "-".
    QTest::newRow("longer than the column")
        << "B_AdicionaAnexo" << 501 << "A descrição do anexo tem 501 caracteres; o máximo é 500."
        << "-";
}

void tst_Anexos::typedDescriptionIsStoredBeforeTheListIsRead() {
    QFETCH(QString, botao);
    QFETCH(int, caracteres);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravada);
    anexa("cotacao.pdf", "x");
    const QString segundo = grava(m_arquivos.filePath("segundo.txt"), "2");
    // "descrição 12" is itself 12 characters long. The longer texts repeat a letter that takes two
    // bytes in UTF-8, so 500 characters are 1000 bytes and the limit has to be counted in
    // characters.
    const QString descricao =
        caracteres == 12 ? QString("descrição 12") : QString(caracteres, QChar(0x00E7));
    Requisicoes req;
    KOLVA_DB(req.abre());
    TF_Detalhe_Solicitacao_Compra_Usuario form;
    QString armazenada;
    kolva::test::enquantoAberto(
        form,
        [&] {
            QAbstractItemModel* modelo = form.cxGrid5DBTableView1->model();
            const int coluna =
                form.cxGrid5DBTableView1->columnIndex("cxGrid5DBTableView1Descricao");
            QVERIFY(modelo->setData(modelo->index(0, coluna), descricao, Qt::EditRole));
            // Only the add button asks for a file.
            if (botao == "B_AdicionaAnexo")
                sv->answerFile(segundo);
            form.findChild<QAbstractButton*>(botao)->click();
            // Read right after the click, before closing could store the text. The name in the
            // condition leaves out the second file, which has a row of its own by then.
            armazenada = scalar("SELECT coalesce(CASE WHEN length(observacao) > 20 THEN "
                                "length(observacao)::text ELSE observacao END, '-') FROM "
                                "kolva_mat.solicitacao_compra_anexos WHERE nome_arquivo = "
                                "'cotacao.pdf'");
            QCOMPARE(sv->shownTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
            if (!mensagem.isEmpty()) {
                // Refused: the text stays in its row for the user to shorten.
                QCOMPARE(form.Q_Anexos.fieldByName("OBSERVACAO").asString(), descricao);
                // The refusal also stops the adding, so the second file was not stored.
                QCOMPARE(scalar(contaAnexos), QString("1"));
                // Closing stores a pending description, so the text that is too long has to be
                // given up first or it would be refused again.
                form.Q_Anexos.cancel();
            }
        },
        [&] { form.AlteraRegistro(req.q); });
    QCOMPARE(m_errors, QStringList());
    QCOMPARE(armazenada, gravada);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_Anexos)
#include "tst_anexos.moc"
