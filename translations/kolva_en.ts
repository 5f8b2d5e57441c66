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
    <message>
        <source>&amp;Substitutos...</source>
        <translation>&amp;Substitutes...</translation>
    </message>
    <message>
        <source>Quem decide em seu nome enquanto você está ausente</source>
        <translation>Who decides on your behalf while you are away</translation>
    </message>
    <message>
        <source>Por que está na minha fila?</source>
        <translation>Why is this in my queue?</translation>
    </message>
    <message>
        <source>Em nome de</source>
        <translation>On behalf of</translation>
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
    <message>
        <source>Em nome de</source>
        <translation>On behalf of</translation>
    </message>
</context>
<context>
    <name>TF_SubstitutosAprovacao</name>
    <message>
        <source>Substitutos</source>
        <translation>Substitutes</translation>
    </message>
    <message>
        <source>Substituto</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Primeiro dia</source>
        <translation>First day</translation>
    </message>
    <message>
        <source>Último dia</source>
        <translation>Last day</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Encerrada em</source>
        <translation>Ended at</translation>
    </message>
    <message>
        <source>Aprovadores que podem substituí-lo</source>
        <translation>Approvers who may stand in for you</translation>
    </message>
    <message>
        <source>De</source>
        <translation>From</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Encerra agora</source>
        <translation>&amp;End now</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>A pesquisa de aprovadores não está disponível.</source>
        <translation>The approver lookup is not available.</translation>
    </message>
    <message>
        <source>Informe o substituto.</source>
        <translation>Enter the substitute.</translation>
    </message>
    <message>
        <source>Informe o primeiro e o último dia da substituição.</source>
        <translation>Enter the first and the last day of the substitution.</translation>
    </message>
    <message>
        <source>Deseja encerrar agora a substituição por %1?</source>
        <translation>End the substitution by %1 now?</translation>
    </message>
    <message>
        <source>Deseja excluir a substituição por %1?</source>
        <translation>Delete the substitution by %1?</translation>
    </message>
</context>
<context>
    <name>TF_MotivosFila</name>
    <message>
        <source>Por que está na minha fila? - %1</source>
        <translation>Why is this in my queue? - %1</translation>
    </message>
    <message>
        <source>Em nome de %3, que o indicou como substituto de %1 a %2</source>
        <translation>On behalf of %3, who named you substitute from %1 to %2</translation>
    </message>
    <message>
        <source>%1, solicitante, é você</source>
        <translation>%1, the requester, is you</translation>
    </message>
    <message>
        <source>%1, solicitante, é %2</source>
        <translation>%1, the requester, is %2</translation>
    </message>
    <message>
        <source>%1, solicitante, é da sua equipe</source>
        <translation>%1, the requester, is on your team</translation>
    </message>
    <message>
        <source>%1, solicitante, é da equipe de %2</source>
        <translation>%1, the requester, is on the team of %2</translation>
    </message>
    <message>
        <source>O material é da família %1, grupo %2, que você confirma</source>
        <translation>The material is of family %1, group %2, which you confirm</translation>
    </message>
    <message>
        <source>O material é da família %1, grupo %2, que %3 confirma</source>
        <translation>The material is of family %1, group %2, which %3 confirms</translation>
    </message>
    <message>
        <source>Redirecionada para você</source>
        <translation>Redirected to you</translation>
    </message>
    <message>
        <source>Redirecionada para %1</source>
        <translation>Redirected to %1</translation>
    </message>
    <message>
        <source>Redirecionada para você por %1 em %2</source>
        <translation>Redirected to you by %1 on %2</translation>
    </message>
    <message>
        <source>Redirecionada para %3 por %1 em %2</source>
        <translation>Redirected to %3 by %1 on %2</translation>
    </message>
    <message>
        <source>Lote fechado por %1 em %2</source>
        <translation>Batch closed by %1 on %2</translation>
    </message>
    <message>
        <source>Empresa %1, que sua sessão pode usar</source>
        <translation>Company %1, which your session may use</translation>
    </message>
    <message>
        <source>Esta linha não está mais na sua fila.</source>
        <translation>This row is no longer in your queue.</translation>
    </message>
</context>
</TS>
