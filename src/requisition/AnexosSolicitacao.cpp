/*
 * Moves requisition attachments from disk into the database and back out to a temporary file. On
 * the way in, le checks a file and returns its name and bytes, which insere stores under a new
 * sequence value. On the way out, gravaTemporario fetches name and size first, then the content
 * piece by piece. Both directions pass the name through nomeSeguro. A refusal goes through recusa,
 * which does not return, so code after a check can rely on what was checked.
 */
#include "requisition/AnexosSolicitacao.h"

#include "platform/db/query.h"
#include "platform/format/formats.h"
#include "platform/ui/abort.h"
#include "platform/ui/services.h"
#include "platform/ui/tempfiles.h"
#include "requisition/ChecagensSolicitacao.h"
#include "requisition/DetalheSolicitacaoStatements.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Rotinas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sql = DetalheSolicitacaoStatements;
using kolva::db::Query;
using kolva::ui::MessageKind;

namespace AnexosSolicitacao {

namespace {

[[noreturn]] void recusa(const QString& texto) {
    kolva::ui::services().message(MessageKind::Warning, texto);
    kolva::ui::abort();
}

bool temControle(const QString& nome) {
    return std::any_of(nome.begin(), nome.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The name as a message can show it: control characters as a replacement mark.
QString visivel(QString nome) {
    // Swaps characters one for one, so a line break or tab in a refused name cannot break up the
    // message that quotes it.
    for (QChar& c : nome)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return nome;
}

} // namespace

QString nomeSeguro(const QString& nomeArquivo) {
    // The later of the two separators wins: in "C:\tmp\a.pdf" the last backslash is at 6, so
    // mid(7) gives "a.pdf". With no separator both searches give -1 and mid(0) keeps the whole
    // name; "pasta/" leaves an empty name, which is refused below.
    const qsizetype barra = std::max(nomeArquivo.lastIndexOf('/'), nomeArquivo.lastIndexOf('\\'));
    const QString nome = nomeArquivo.mid(barra + 1);
    // Trimming serves only this test: a name of blanks is refused, but an accepted name keeps its
    // outer spaces.
    if (nome.trimmed().isEmpty() || nome == "." || nome == ".." || temControle(nome))
        recusa(QCoreApplication::translate(
                   "AnexosSolicitacao",
                   "O nome do anexo \"%1\" não pode ser usado como nome de arquivo.")
                   .arg(visivel(nomeArquivo)));
    return nome;
}

qint64 tamanhoMaximo() {
    const QVariant limite = ValorConfiguracao("Tamanho_Maximo_Anexo");
    // Without a configured value the limit is 20 MiB, 20971520 bytes. A configured zero is not
    // null and stays zero, which refuses every file that has content.
    return limite.isNull() ? 20 * 1024 * 1024 : limite.toLongLong();
}

Arquivo le(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.isFile())
        recusa(
            QCoreApplication::translate("AnexosSolicitacao", "O arquivo \"%1\" não foi encontrado.")
                .arg(caminho));
    // The size comes from the file's metadata, so a file over the limit is refused before it takes
    // any memory. A file of exactly the limit passes.
    if (const qint64 limite = tamanhoMaximo(); info.size() > limite)
        recusa(QCoreApplication::translate(
                   "AnexosSolicitacao",
                   "O arquivo \"%1\" tem %2 MB; um anexo pode ter no máximo %3 MB.")
                   .arg(caminho, kolva::format::formatFloat("###,##0.0", info.size() / 1048576.0),
                        QString::number(limite / 1048576)));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        recusa(QCoreApplication::translate("AnexosSolicitacao",
                                           "Não foi possível ler o arquivo \"%1\": %2")
                   .arg(caminho, f.errorString()));
    // An empty file is stored as empty, not as no file.
    Arquivo arquivo{nomeSeguro(info.fileName()), f.readAll()};
    // readAll can give a null array for an empty file; QByteArray("") is empty but not null, which
    // keeps the two cases apart when the value is bound.
    if (arquivo.conteudo.isNull())
        arquivo.conteudo = QByteArray("");
    // Catches a read that stopped early as well as a file that grew or shrank after its size was
    // taken, so a partial file is not handed on.
    if (arquivo.conteudo.size() != info.size())
        recusa(QCoreApplication::translate("AnexosSolicitacao",
                                           "Não foi possível ler o arquivo \"%1\" inteiro: %2")
                   .arg(caminho, f.errorString()));
    return arquivo;
}

void confereDescricao(const QString& descricao) {
    // Counts code points rather than QString's UTF-16 units: 500 emoji outside the basic plane
    // have size() 1000 but count as 500 and pass.
    const qsizetype caracteres = descricao.toUcs4().size();
    if (caracteres > tamanhoDescricao)
        recusa(QCoreApplication::translate("AnexosSolicitacao",
                                           "A descrição do anexo tem %1 caracteres; o máximo é %2.")
                   .arg(caracteres)
                   .arg(tamanhoDescricao));
}

qlonglong insere(const QVariant& ano, const QVariant& numero, const Arquivo& arquivo) {
    // The identifier is drawn before the insert because it is both bound to the row and returned
    // to the caller.
    const auto id = qlonglong(ProximoValorSequencia("KOLVA_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS"));
    Query q(&Data_Base());
    q.setSql(sql::insereAnexo());
    q.setParam("id_solicitacao_compra_anexos", id);
    q.setParam("ano_solicitacao", valorChave(ano));
    q.setParam("numero_solicitacao", valorChave(numero));
    q.setParam("nome_arquivo", arquivo.nome);
    q.setParam("anexo", arquivo.conteudo);
    q.setParam("enviar_fornecedor", 1);
    q.setParam("usuario", UsuarioBanco());
    q.setParam("data", QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    q.exec();
    return id;
}

QString gravaTemporario(const QVariant& id) {
    Query q(&Data_Base());
    q.setSql(sql::arquivoAnexo());
    q.setParam("id_solicitacao_compra_anexos", valorChave(id));
    q.open();
    if (q.isEmpty())
        recusa(QCoreApplication::translate("AnexosSolicitacao",
                                           "O anexo não existe mais: outro usuário o excluiu."));
    const QString nome = nomeSeguro(q.fieldByName("nome_arquivo").asString());
    const qint64 tamanho = q.fieldByName("tamanho").asInteger();
    Query pedaco(&Data_Base());
    pedaco.setSql(sql::pedacoAnexo());
    pedaco.setParam("id_solicitacao_compra_anexos", valorChave(id));
    pedaco.setParam("tamanho", pedacoLeitura);
    return kolva::ui::writePrivateTempFile(nome, [&](QIODevice& arquivo) {
        // The loop counts from 0 while the statement's start position counts from 1. A 10 MiB file
        // is read with inicio 1, 4194305 and 8388609, the last piece being 2097152 bytes. A size
        // of zero skips the loop and yields an empty file.
        for (qint64 inicio = 0; inicio < tamanho; inicio += pedacoLeitura) {
            pedaco.close();
            pedaco.setParam("inicio", inicio + 1);
            pedaco.open();
            const QByteArray bytes = pedaco.isEmpty() ? QByteArray() : pedaco.field(0).asBytes();
            // Each piece must have exactly the expected length. A row deleted or content shortened
            // between two reads ends the action here, before writeFileReplacing reaches its
            // rename, so no mixed or cut file takes the target's name.
            if (bytes.size() != std::min(pedacoLeitura, tamanho - inicio))
                recusa(QCoreApplication::translate(
                    "AnexosSolicitacao", "O anexo não existe mais ou foi alterado por outro "
                                         "usuário enquanto era lido."));
            if (arquivo.write(bytes) != bytes.size())
                return; // told by the writer
        }
    });
}

} // namespace AnexosSolicitacao
