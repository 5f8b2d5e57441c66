<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>kolva::ui::Application</name>
    <message>
        <source>Ocorreu um erro desconhecido.</source>
        <translation>An unknown error occurred.</translation>
    </message>
</context>
<context>
    <name>kolva::ui::DateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
</context>
<context>
    <name>kolva::ui::Services</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>A pasta temporária %1 não pode ser usada.</source>
        <translation>The temporary folder %1 cannot be used.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
</context>
<context>
    <name>TF_Aprovacao_Solicitacao_Novo</name>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
</context>
<context>
    <name>TF_HistoricoDecisao</name>
    <message>
        <source>Histórico de decisões - %1</source>
        <translation>Decision history - %1</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Novo</source>
        <translation>After</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Aplicação</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Depois que a lista foi carregada, outro usuário decidiu ou redirecionou:</source>
        <translation>After the list was loaded, another user decided or redirected:</translation>
    </message>
</context>
</TS>
