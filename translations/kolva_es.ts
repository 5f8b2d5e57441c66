<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>kolva::ui::Application</name>
    <message>
        <source>Ocorreu um erro desconhecido.</source>
        <translation>Ocurrió un error desconocido.</translation>
    </message>
</context>
<context>
    <name>kolva::ui::DateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; no es una fecha válida.</translation>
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
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>A pasta temporária %1 não pode ser usada.</source>
        <translation>La carpeta temporal %1 no puede usarse.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No fue posible crear la carpeta %1.</translation>
    </message>
</context>
<context>
    <name>TF_Aprovacao_Solicitacao_Novo</name>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>&amp;Substitutos...</source>
        <translation>&amp;Sustitutos...</translation>
    </message>
    <message>
        <source>Quem decide em seu nome enquanto você está ausente</source>
        <translation>Quién decide en su nombre mientras usted está ausente</translation>
    </message>
    <message>
        <source>Por que está na minha fila?</source>
        <translation>¿Por qué está en mi cola?</translation>
    </message>
    <message>
        <source>Em nome de</source>
        <translation>En nombre de</translation>
    </message>
</context>
<context>
    <name>TF_HistoricoDecisao</name>
    <message>
        <source>Histórico de decisões - %1</source>
        <translation>Historial de decisiones - %1</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Novo</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Aplicação</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>Depois que a lista foi carregada, outro usuário decidiu ou redirecionou:</source>
        <translation>Después de cargar la lista, otro usuario decidió o redirigió:</translation>
    </message>
    <message>
        <source>Em nome de</source>
        <translation>En nombre de</translation>
    </message>
</context>
<context>
    <name>TF_SubstitutosAprovacao</name>
    <message>
        <source>Substitutos</source>
        <translation>Sustitutos</translation>
    </message>
    <message>
        <source>Substituto</source>
        <translation>Sustituto</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Primeiro dia</source>
        <translation>Primer día</translation>
    </message>
    <message>
        <source>Último dia</source>
        <translation>Último día</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Encerrada em</source>
        <translation>Terminada el</translation>
    </message>
    <message>
        <source>Aprovadores que podem substituí-lo</source>
        <translation>Aprobadores que pueden sustituirlo</translation>
    </message>
    <message>
        <source>De</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>a</source>
        <translation>al</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Encerra agora</source>
        <translation>&amp;Terminar ahora</translation>
    </message>
    <message>
        <source>E&amp;xclui</source>
        <translation>E&amp;limina</translation>
    </message>
    <message>
        <source>A pesquisa de aprovadores não está disponível.</source>
        <translation>La búsqueda de aprobadores no está disponible.</translation>
    </message>
    <message>
        <source>Informe o substituto.</source>
        <translation>Indique el sustituto.</translation>
    </message>
    <message>
        <source>Informe o primeiro e o último dia da substituição.</source>
        <translation>Indique el primer y el último día de la sustitución.</translation>
    </message>
    <message>
        <source>Deseja encerrar agora a substituição por %1?</source>
        <translation>¿Desea terminar ahora la sustitución por %1?</translation>
    </message>
    <message>
        <source>Deseja excluir a substituição por %1?</source>
        <translation>¿Desea eliminar la sustitución por %1?</translation>
    </message>
</context>
<context>
    <name>TF_MotivosFila</name>
    <message>
        <source>Por que está na minha fila? - %1</source>
        <translation>¿Por qué está en mi cola? - %1</translation>
    </message>
    <message>
        <source>Em nome de %3, que o indicou como substituto de %1 a %2</source>
        <translation>En nombre de %3, que lo nombró sustituto del %1 al %2</translation>
    </message>
    <message>
        <source>%1, solicitante, é você</source>
        <translation>%1, solicitante, es usted</translation>
    </message>
    <message>
        <source>%1, solicitante, é %2</source>
        <translation>%1, solicitante, es %2</translation>
    </message>
    <message>
        <source>%1, solicitante, é da sua equipe</source>
        <translation>%1, solicitante, es de su equipo</translation>
    </message>
    <message>
        <source>%1, solicitante, é da equipe de %2</source>
        <translation>%1, solicitante, es del equipo de %2</translation>
    </message>
    <message>
        <source>O material é da família %1, grupo %2, que você confirma</source>
        <translation>El material es de la familia %1, grupo %2, que usted confirma</translation>
    </message>
    <message>
        <source>O material é da família %1, grupo %2, que %3 confirma</source>
        <translation>El material es de la familia %1, grupo %2, que %3 confirma</translation>
    </message>
    <message>
        <source>Redirecionada para você</source>
        <translation>Redirigida a usted</translation>
    </message>
    <message>
        <source>Redirecionada para %1</source>
        <translation>Redirigida a %1</translation>
    </message>
    <message>
        <source>Redirecionada para você por %1 em %2</source>
        <translation>Redirigida a usted por %1 el %2</translation>
    </message>
    <message>
        <source>Redirecionada para %3 por %1 em %2</source>
        <translation>Redirigida a %3 por %1 el %2</translation>
    </message>
    <message>
        <source>Lote fechado por %1 em %2</source>
        <translation>Lote cerrado por %1 el %2</translation>
    </message>
    <message>
        <source>Empresa %1, que sua sessão pode usar</source>
        <translation>Empresa %1, que su sesión puede usar</translation>
    </message>
    <message>
        <source>Esta linha não está mais na sua fila.</source>
        <translation>Esta línea ya no está en su cola.</translation>
    </message>
</context>
</TS>
