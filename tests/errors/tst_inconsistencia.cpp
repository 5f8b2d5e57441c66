/*
 * Checks the inconsistency form against a real database session, both in the fields and grid it
 * shows and in the report it lays out. Qt Test runs init() and cleanup() around each test function
 * and each data row, so every run has its own session. The form is a local of the test and is
 * destroyed before cleanup() drops that session.
 */
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "librarysession.h"
#include "platform/format/formats.h"
#include "platform/report/report.h"
#include "platform/ui/gridview.h"

#include <QtTest>

using kolva::test::LibrarySession;

// The accounting inconsistency list on screen and in print.
class tst_Inconsistencia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headerNamesCompanyAndPeriod_data();
    void headerNamesCompanyAndPeriod();
    void longDescriptionIsCutOnScreenAndWholeInPrint();

private:
    std::unique_ptr<LibrarySession> m_session;
};

void tst_Inconsistencia::init() {
    KOLVA_DB(m_session = std::make_unique<LibrarySession>());
}

void tst_Inconsistencia::cleanup() {
    m_session.reset();
}

void tst_Inconsistencia::headerNamesCompanyAndPeriod_data() {
    QTest::addColumn<int>("company");
    QTest::newRow("no company") << 0;
    QTest::newRow("company 1") << 1;
}

void tst_Inconsistencia::headerNamesCompanyAndPeriod() {
    QFETCH(int, company);
    // The company is set before the form is built, because the header fields are compared right
    // after construction.
    KOLVA_DB(Data_Base().execute(QString("call pkg_kolva.set_empresa(%1)").arg(company)));
    TF_ProcessarContabilizacaoInconsistencia form;
    // Company 0 stands for all companies; any other value is compared with company 1's name, so a
    // new data row needs its own lookup.
    const QString name =
        company == 0
            ? QString("<Todas>")
            : m_session->scratch().scalar("select upper(razao_social) from kolva_fis.empresa where "
                                          "codigo_empresa = 1");
    QCOMPARE(form.sEmpresaContabil, name);
    const QString today = kolva::format::dateToStr(QDate::currentDate());
    QCOMPARE(form.sPeriodoContabil, today + " a " + today);
    QVERIFY(form.Q_Inconsistencia.isActive());
}

void tst_Inconsistencia::longDescriptionIsCutOnScreenAndWholeInPrint() {
    // Ten copies of 32 characters, less the trailing space, give 319, well past the 250 kept on
    // screen.
    const QString longText = QString("Conta 3000 sem centro de custo; ").repeated(10).trimmed();
    QVERIFY(longText.size() > 250);
    KOLVA_DB(Data_Base().execute(
        "insert into kolva_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, "
        "especie, documento, descricao_erro) values (1, localtimestamp(0), 77, 'NF', '123', $1)",
        {longText}));
    TF_ProcessarContabilizacaoInconsistencia form;
    form.Q_Inconsistencia.close();
    KOLVA_DB(form.Q_Inconsistencia.open());
    QCOMPARE(form.Q_Inconsistencia.recordCount(), 1);
    QCOMPARE(form.Q_Inconsistencia.fieldByName("descricao").asString(), longText.left(250));
    QCOMPARE(form.cxGrid1->footerText(0), QString("Total:1"));

    form.RelatorioBeforePrint();
    const kolva::report::Layout layout = form.Relatorio->layout();
    QString printed;
    QString header;
    // Detail text is joined across pages with no separator, so a description split over several
    // items still reads as one.
    for (const auto& page : layout.pages) {
        for (const auto& item : page.items) {
            if (item.band == kolva::report::BandKind::Detail)
                printed += item.text;
            if (item.band == kolva::report::BandKind::PageHeader)
                header += item.text + "|";
        }
    }
    // Both sides are simplified so that differences in whitespace do not matter.
    QVERIFY2(printed.simplified().contains(longText.simplified()), qPrintable(printed));
    QVERIFY(header.contains("Relação Inconsistências Contabilização"));
    QVERIFY(header.contains("Empresa: " + form.sEmpresaContabil));
}

QTEST_MAIN(tst_Inconsistencia)
#include "tst_inconsistencia.moc"
