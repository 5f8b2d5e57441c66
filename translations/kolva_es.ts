<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AlcadasLote</name>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o <byte value="xd"/>Objeto de Custo: %1</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque no tiene reglas de nivel de aprobación de compras del tipo &quot;Aplicación directa&quot; para el <byte value="xd"/>Objeto de costo: %1</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque la regla de nivel de aprobación del objeto de costo %1 difiere de la de los ítems ya incluidos.</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque la regla de nivel de aprobación (POR VALOR) del objeto de costo %1 difiere de la de los ítems ya incluidos.</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 e o Grupo: %2</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque no tiene reglas de nivel de aprobación de compras del tipo &quot;Stock&quot; para la familia: %1 y el grupo: %2</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 e Grupo %2 diverge da regra dos ítens já incluídos!</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque la regla de nivel de aprobación de la familia %1 y el grupo %2 difiere de la de los ítems ya incluidos.</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 e Grupo %2 diverge da regra dos ítens já incluídos!</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque la regla de nivel de aprobación (POR VALOR) de la familia %1 y el grupo %2 difiere de la de los ítems ya incluidos.</translation>
    </message>
    <message>
        <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
        <translation>No se permite mezclar ítems de &quot;Aplicación directa&quot; y de &quot;Stock&quot; en la misma solicitud de compra</translation>
    </message>
</context>
<context>
    <name>AnexosSolicitacao</name>
    <message>
        <source>O nome do anexo &quot;%1&quot; não pode ser usado como nome de arquivo.</source>
        <translation>El nombre del adjunto &quot;%1&quot; no puede usarse como nombre de archivo.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não foi encontrado.</source>
        <translation>No se encontró el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; tem %2 MB; um anexo pode ter no máximo %3 MB.</source>
        <translation>El archivo &quot;%1&quot; tiene %2 MB; un adjunto puede tener como máximo %3 MB.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible leer el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &quot;%1&quot; inteiro: %2</source>
        <translation>No fue posible leer el archivo &quot;%1&quot; completo: %2</translation>
    </message>
    <message>
        <source>O anexo não existe mais: outro usuário o excluiu.</source>
        <translation>El adjunto ya no existe: otro usuario lo eliminó.</translation>
    </message>
    <message>
        <source>O anexo não existe mais ou foi alterado por outro usuário enquanto era lido.</source>
        <translation>El adjunto ya no existe o fue modificado por otro usuario mientras se leía.</translation>
    </message>
    <message>
        <source>A descrição do anexo tem %1 caracteres; o máximo é %2.</source>
        <translation>La descripción del adjunto tiene %1 caracteres; el máximo es %2.</translation>
    </message>
</context>
<context>
    <name>ChecagensSolicitacao</name>
    <message>
        <source>Código inválido: &quot;%1&quot;. Informe um número inteiro de até 18 dígitos.</source>
        <translation>Código no válido: &quot;%1&quot;. Indique un número entero de hasta 18 dígitos.</translation>
    </message>
    <message>
        <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
        <translation>¡El usuario no tiene permiso para esta empresa! Verifique.</translation>
    </message>
    <message>
        <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
        <translation>¡El almacén no existe o no pertenece a la empresa seleccionada!</translation>
    </message>
    <message>
        <source>Funcionário Inexistente !</source>
        <translation>¡Empleado inexistente!</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>¡Objeto de costo inexistente!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>¡El objeto de costo no está activo!</translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>¡Orden de servicio inexistente o cerrada!</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>¡No es posible realizar esta operación con un material bloqueado!</translation>
    </message>
    <message>
        <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
        <translation>¡El material no está registrado en el almacén indicado o no existe!</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>¡Material inexistente!</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
        <translation>El usuario conectado no tiene permiso para solicitar la compra de este material. ¡Verifique el permiso &quot;Solicitar compra&quot; en el registro de grupos de la familia!</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: ¡Según la identificación de este material, no está habilitado para compra!</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
        <translation>¡Debe indicar el material antes de seleccionar la cuenta contable!</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho !</source>
        <translation>¡Debe indicar el material antes de seleccionar el compromiso!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>¡Cuenta contable inexistente!</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>¡Compromiso inexistente!</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>¡Compromiso desactivado!</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>El código de cuenta contable indicado no existe</translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Cuenta contable no válida para esta empresa</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: %1).<byte value="xd"/>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %2).</source>
        <translation>Cuenta contable no válida para el material indicado (Material: %1).<byte value="xd"/>Solo se permiten las cuentas contables configuradas en la pestaña &quot;Consumo&quot; del registro del grupo de este material (Grupo: %2).</translation>
    </message>
    <message>
        <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
        <translation>Para el material indicado, el tipo debe ser Aplicación directa.</translation>
    </message>
</context>
<context>
    <name>FechamentoLote</name>
    <message>
        <source>A Solicitação de Compra não existe mais: outro usuário a excluiu.</source>
        <translation>La solicitud de compra ya no existe: otro usuario la eliminó.</translation>
    </message>
    <message>
        <source>A Solicitação de Compra já foi fechada por %1 em %2.</source>
        <translation>La solicitud de compra ya fue cerrada por %1 el %2.</translation>
    </message>
    <message>
        <source>A Solicitação de Compra foi reaberta ou fechada de novo por outro usuário.</source>
        <translation>La solicitud de compra fue reabierta o cerrada de nuevo por otro usuario.</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Solo es posible reabrir solicitudes de compra que estén en la situación &quot;Esperando aprobación&quot;.</translation>
    </message>
</context>
<context>
    <name>RelatorioFechamentoLote</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Solicitud de compra</translation>
    </message>
    <message>
        <source>Chave:</source>
        <translation>Clave:</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Descrição:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación directa</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de servicio</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Compra prioritaria?</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso interno</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Classif.</source>
        <translation>Clasif.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Ud.</translation>
    </message>
    <message>
        <source>Ult Compra</source>
        <translation>Últ. compra</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Costo medio</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Mês Atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês Anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes pendientes</translation>
    </message>
    <message>
        <source>Emissão </source>
        <translation>Emisión </translation>
    </message>
    <message>
        <source>Pag. </source>
        <translation>Pág. </translation>
    </message>
    <message>
        <source>Usuário: %1</source>
        <translation>Usuario: %1</translation>
    </message>
</context>
<context>
    <name>TF_Aprovacao_Solicitacao_Novo</name>
    <message>
        <source>A solicitação %1 foi alterada depois que a fila foi lida; confira antes de decidir.</source>
        <translation>La solicitud %1 fue modificada después de leer la cola; revísela antes de decidir.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar a(s) solicitação(s) !</source>
        <translation>ATENCIÓN: ¡Es necesario seleccionar la(s) solicitud(es)!</translation>
    </message>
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
    <message>
        <source>Esta linha não está mais na sua fila: outro usuário a decidiu, redirecionou ou alterou. Atualize a lista.</source>
        <translation>Esta fila ya no está en su cola: otro usuario la decidió, la redirigió o la modificó. Actualice la lista.</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Nível</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Valor estimado</source>
        <translation>Valor estimado</translation>
    </message>
    <message>
        <source>O lote %1 foi aprovado no seu nível e aguarda o nível %2 (%3).</source>
        <translation>El lote %1 fue aprobado en su nivel y espera el nivel %2 (%3).</translation>
    </message>
    <message>
        <source>A solicitação %1 foi aprovada no seu nível e aguarda o nível %2 (%3).</source>
        <translation>La solicitud %1 fue aprobada en su nivel y espera el nivel %2 (%3).</translation>
    </message>
</context>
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
    <name>TF_Detalhe_Solicitacao_Compra_Usuario</name>
    <message>
        <source>%1 — Motivo: %2</source>
        <translation>%1 — Motivo: %2</translation>
    </message>
    <message>
        <source>%1 (em nome de %2)</source>
        <translation>%1 (en nombre de %2)</translation>
    </message>
    <message>
        <source>Redirecionada para %1</source>
        <translation>Redirigida a %1</translation>
    </message>
    <message>
        <source>Voltou para aguardando aprovação</source>
        <translation>Volvió a esperar aprobación</translation>
    </message>
    <message>
        <source>Reprovada</source>
        <translation>Rechazada</translation>
    </message>
    <message>
        <source>Aprovada</source>
        <translation>Aprobada</translation>
    </message>
    <message>
        <source>Última decisão: %1 por %2 em %3</source>
        <translation>Última decisión: %1 por %2 el %3</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta contable</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível.</source>
        <translation>La búsqueda no está disponible.</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho!</source>
        <translation>¡Debe indicar el material antes de seleccionar el compromiso!</translation>
    </message>
    <message>
        <source>Deseja excluir o arquivo?</source>
        <translation>¿Desea eliminar el archivo?</translation>
    </message>
    <message>
        <source>Nenhum programa pôde abrir o arquivo &quot;%1&quot;.</source>
        <translation>Ningún programa pudo abrir el archivo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Detalle de solicitud de compra</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Adjuntos</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación directa</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Entrega prev.</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de servicio</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso interno</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de costo</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Consumo medio</translation>
    </message>
    <message>
        <source>Solicitações e Compras Pendentes</source>
        <translation>Solicitudes y compras pendientes</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes pendientes</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Órdenes pendientes</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Precio de la última compra</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Compra prioritaria?</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Clasificación del consumo</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Agregar adjunto</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Eliminar adjunto</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>Ver adjunto</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>Ver adjunto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre del archivo</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Enviar al proveedor</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>A solicitação não pôde ser mostrada por inteiro e não será gravada. Feche o formulário e abra-o de novo.</source>
        <translation>La solicitud no pudo mostrarse completa y no se guardará. Cierre el formulario y vuelva a abrirlo.</translation>
    </message>
</context>
<context>
    <name>TF_HistoricoDecisao</name>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>%1, motivo: %2</source>
        <translation>%1, motivo: %2</translation>
    </message>
    <message>
        <source>%1 em nome de %2</source>
        <translation>%1 en nombre de %2</translation>
    </message>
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
    <message>
        <source>Nível</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Valor estimado</source>
        <translation>Valor estimado</translation>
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
        <source>Empresa %1, que você e %2 podem usar</source>
        <translation>Empresa %1, que usted y %2 pueden usar</translation>
    </message>
    <message>
        <source>Esta linha não está mais na sua fila.</source>
        <translation>Esta línea ya no está en su cola.</translation>
    </message>
    <message>
        <source>Nível %1 de %2 da aprovação por alçada</source>
        <translation>Nivel %1 de %2 de la aprobación por alzada</translation>
    </message>
    <message>
        <source>Regra de alçada do objeto de custo %1</source>
        <translation>Regla de alzada del objeto de costo %1</translation>
    </message>
    <message>
        <source>Regra de alçada da família e grupo %1</source>
        <translation>Regla de alzada de la familia y grupo %1</translation>
    </message>
    <message>
        <source>%1, faixa a partir de %2</source>
        <translation>%1, rango a partir de %2</translation>
    </message>
    <message>
        <source>Valor estimado %1</source>
        <translation>Valor estimado %1</translation>
    </message>
    <message>
        <source>Você é membro de %1</source>
        <translation>Usted es miembro de %1</translation>
    </message>
    <message>
        <source>%2 é membro de %1</source>
        <translation>%2 es miembro de %1</translation>
    </message>
    <message>
        <source>O nível é seu (%1)</source>
        <translation>El nivel es suyo (%1)</translation>
    </message>
    <message>
        <source>O nível é de %2 (%1)</source>
        <translation>El nivel es de %2 (%1)</translation>
    </message>
    <message>
        <source>Com decisões próprias proibidas, ninguém pode aprovar o nível %1 (%2): só quem pediu ou cadastrou a linha o detém.</source>
        <translation>Con decisiones propias prohibidas, nadie puede aprobar el nivel %1 (%2): solo quien pidió o registró la línea lo tiene.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacaoCompraLoteDetalhe</name>
    <message>
        <source>O formulário da solicitação não está disponível.</source>
        <translation>El formulario de la solicitud no está disponible.</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reabrir</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem solicitações para excluir.</source>
        <translation>¡ATENCIÓN! No hay solicitudes para eliminar.</translation>
    </message>
    <message>
        <source>Náo há itens informados na Solicitação de Compra</source>
        <translation>No hay ítems en la solicitud de compra</translation>
    </message>
    <message>
        <source>Deseja fechar a Solicitação de Compra?</source>
        <translation>¿Desea cerrar la solicitud de compra?</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Solo es posible reabrir solicitudes de compra que estén en la situación &quot;Esperando aprobación&quot;.</translation>
    </message>
    <message>
        <source>Deseja reabrir a Solicitação de Compra?</source>
        <translation>¿Desea reabrir la solicitud de compra?</translation>
    </message>
    <message>
        <source>não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>no fue posible leer el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>a Solicitação de Compra foi reaberta ou fechada de novo por outro usuário</source>
        <translation>la solicitud de compra fue reabierta o cerrada de nuevo por otro usuario</translation>
    </message>
    <message>
        <source>A Solicitação de Compra está fechada, mas o relatório de fechamento não foi gravado: %1.

Use &quot;Gerar Relatório de Fechamento&quot; para gerá-lo novamente.</source>
        <translation>La solicitud de compra está cerrada, pero el informe de cierre no se guardó: %1.

Use &quot;Generar informe de cierre&quot; para generarlo de nuevo.</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado!</source>
        <translation>¡Almacén no registrado!</translation>
    </message>
    <message>
        <source>Funcionário não cadastrado!</source>
        <translation>¡Empleado no registrado!</translation>
    </message>
    <message>
        <source>Ordem Serviço não cadastrada!</source>
        <translation>¡Orden de servicio no registrada!</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível.</source>
        <translation>La búsqueda no está disponible.</translation>
    </message>
    <message>
        <source>Detalhe Solicitação de Compra </source>
        <translation>Detalle de solicitud de compra</translation>
    </message>
    <message>
        <source>Fechar/Reabrir Solicitação</source>
        <translation>Cerrar/reabrir la solicitud</translation>
    </message>
    <message>
        <source>Gerar Relatório de Fechamento</source>
        <translation>Generar informe de cierre</translation>
    </message>
    <message>
        <source>Gerar e gravar novamente o relatório de fechamento</source>
        <translation>Generar y guardar de nuevo el informe de cierre</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de solicitud</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de servicio</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso interno</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Esperando aprobación</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Aprobadas</translation>
    </message>
    <message>
        <source>Reprovadas</source>
        <translation>Rechazadas</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>En compra</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Compradas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de baja</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación directa</translation>
    </message>
    <message>
        <source>Prioridade Compra</source>
        <translation>Compra prioritaria</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Pesquisar Almoxarifado</source>
        <translation>Buscar almacén</translation>
    </message>
    <message>
        <source>Pesquisar Solicitante</source>
        <translation>Buscar solicitante</translation>
    </message>
    <message>
        <source>Pesquisar Ordem Serviço</source>
        <translation>Buscar orden de servicio</translation>
    </message>
    <message>
        <source>Adicionar Solicitação</source>
        <translation>Agregar solicitud</translation>
    </message>
    <message>
        <source>Modificar Solicitação</source>
        <translation>Modificar solicitud</translation>
    </message>
    <message>
        <source>Excluir Solicitação</source>
        <translation>Eliminar solicitud</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>N° Solicitação</source>
        <translation>N° de solicitud</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Ud.</translation>
    </message>
    <message>
        <source>Obj. de Custo</source>
        <translation>Obj. de costo</translation>
    </message>
    <message>
        <source>Data Aprovação</source>
        <translation>Fecha de aprobación</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Usuario aprobador</translation>
    </message>
    <message>
        <source>A solicitação não existe mais neste lote: outro usuário a excluiu ou moveu.</source>
        <translation>La solicitud ya no está en este lote: otro usuario la eliminó o la movió.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes pendientes</translation>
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
    <name>ValidacaoItemLote</name>
    <message>
        <source>Material inexistente ou não permitido!</source>
        <translation>¡Material inexistente o no permitido!</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>¡No es posible realizar esta operación con un material bloqueado!</translation>
    </message>
    <message>
        <source>A quantidade deve ser maior ZERO !</source>
        <translation>¡La cantidad debe ser mayor que CERO!</translation>
    </message>
    <message>
        <source>Precisa digitar Solicitante !</source>
        <translation>¡Debe indicar el solicitante!</translation>
    </message>
    <message>
        <source>Material não pertence ao almoxarifado informado, verifique!</source>
        <translation>El material no pertenece al almacén indicado, ¡verifique!</translation>
    </message>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! <byte value="xd"/>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
        <translation>No será posible comprar este material, ¡su grupo está desactivado! <byte value="xd"/>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</translation>
    </message>
    <message>
        <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
        <translation>ATENCIÓN: ¡Indique un material válido, este es un producto!</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação<byte value="xd"/>Para o tipo de soliticação:<byte value="xd"/>1) ESTOQUE: somente serão aceitos materiais de estoque<byte value="xd"/>2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
        <translation>Material incompatible con el tipo de solicitud<byte value="xd"/>Para el tipo de solicitud:<byte value="xd"/>1) STOCK: solo se aceptan materiales de stock<byte value="xd"/>2) APLICACIÓN DIRECTA: acepta materiales de stock y materiales de aplicación directa</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
        <translation>ATENCIÓN: ¡Este material no tiene una unidad de conversión predeterminada!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.<byte value="xd"/>Por favor entre em contato com o Departamento de Compras.</source>
        <translation>ATENCIÓN: Este material no está habilitado para compra.<byte value="xd"/>Por favor, comuníquese con el Departamento de Compras.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: ¡Según la identificación de este material, no está habilitado para compra!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
        <translation>ATENCIÓN: No hay objeto de costo indicado para el usuario actual. ¡Verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
        <translation>ATENCIÓN: ¡El usuario actual no tiene permiso para usar el objeto de costo indicado!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>¡Objeto de costo no permitido para esta cuenta contable! ¡Verifique la tabla de prorrateo!</translation>
    </message>
    <message>
        <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta contable no válida o no visible en el módulo financiero! Es necesario configurarla en el registro del plan de cuentas.</translation>
    </message>
    <message>
        <source>A data de solicitação (%1)<byte value="xd"/>não pode ser maior do que a<byte value="xd"/>data prevista para entrega (%2).</source>
        <translation>La fecha de la solicitud (%1)<byte value="xd"/>no puede ser posterior a la<byte value="xd"/>fecha prevista de entrega (%2).</translation>
    </message>
    <message>
        <source>É necessário informar o Empenho !</source>
        <translation>¡Es necesario indicar el compromiso!</translation>
    </message>
    <message>
        <source>É necessário informar a Conta contábil!</source>
        <translation>¡Es necesario indicar la cuenta contable!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
        <translation>ATENCIÓN: Almacén no registrado para este material. ¡Verifique el registro de materiales!</translation>
    </message>
</context>
<context>
    <name>kolva::report</name>
    <message>
        <source>Não foi possível imprimir o relatório em %1.</source>
        <translation>No fue posible imprimir el informe en %1.</translation>
    </message>
    <message>
        <source>Não foi possível concluir o relatório em %1.</source>
        <translation>No fue posible terminar el informe en %1.</translation>
    </message>
</context>
<context>
    <name>kolva::report::Report</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>O relatório usa o campo %1, que os dados não têm.</source>
        <translation>El informe usa el campo %1, que los datos no tienen.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>No fue posible crear la carpeta %1.</translation>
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
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible guardar el archivo &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>RecusaServidor</name>
    <message>
        <source>O motivo da decisão tem %1 caracteres; ele pode ter no máximo 500.</source>
        <translation>El motivo de la decisión tiene %1 caracteres; puede tener como máximo 500.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 só pode ser reprovada com um motivo.</source>
        <translation>La solicitud %1/%2 solo puede rechazarse con un motivo.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: processo, pedido e baixa são gravados pelo setor de compras.</source>
        <translation>La solicitud %1/%2: proceso, pedido y baja los graba el sector de compras.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: processo, pedido e baixa são gravados só em solicitações aprovadas, sem mudar a decisão.</source>
        <translation>La solicitud %1/%2: proceso, pedido y baja se graban solo en solicitudes aprobadas, sin cambiar la decisión.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: uma decisão não muda outras colunas no mesmo comando.</source>
        <translation>La solicitud %1/%2: una decisión no cambia otras columnas en el mismo comando.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o número não foi dado pela sequência de solicitações.</source>
        <translation>La solicitud %1/%2: el número no lo dio la secuencia de solicitudes.</translation>
    </message>
    <message>
        <source>Decisões, substituições e o fechamento ou a reabertura de lotes são gravados em transações READ COMMITTED (esta é %1).</source>
        <translation>Decisiones, sustituciones y el cierre o la reapertura de lotes se graban en transacciones READ COMMITTED (esta es %1).</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; tem %2 MB; um anexo pode ter no máximo %3 MB.</source>
        <translation>El archivo &quot;%1&quot; tiene %2 MB; un adjunto puede tener como máximo %3 MB.</translation>
    </message>
    <message>
        <source>Os anexos da solicitação %1/%2 são incluídos, alterados e excluídos somente por quem a cadastrou, enquanto ela aguarda aprovação.</source>
        <translation>Los adjuntos de la solicitud %1/%2 los incluye, modifica y elimina solo quien la registró, mientras espera aprobación.</translation>
    </message>
    <message>
        <source>Você só pode cadastrar, encerrar ou excluir as suas próprias substituições.</source>
        <translation>Usted solo puede registrar, terminar o eliminar sus propias sustituciones.</translation>
    </message>
    <message>
        <source>A substituição de %1 por %2 já começou: encerre-a em vez de excluí-la.</source>
        <translation>La sustitución de %1 por %2 ya comenzó: termínela en lugar de eliminarla.</translation>
    </message>
    <message>
        <source>Uma substituição não se altera: encerre-a, ou exclua-a se ainda não começou, e cadastre outra.</source>
        <translation>Una sustitución no se modifica: termínela, o elimínela si aún no comenzó, y registre otra.</translation>
    </message>
    <message>
        <source>A substituição de %1 por %2 ainda não começou: exclua-a em vez de encerrá-la.</source>
        <translation>La sustitución de %1 por %2 aún no comenzó: elimínela en lugar de terminarla.</translation>
    </message>
    <message>
        <source>A substituição de %1 por %2 já terminou.</source>
        <translation>La sustitución de %1 por %2 ya terminó.</translation>
    </message>
    <message>
        <source>Um aprovador não pode ser o seu próprio substituto.</source>
        <translation>Un aprobador no puede ser su propio sustituto.</translation>
    </message>
    <message>
        <source>%1 não pode ser substituto: não é um aprovador que a lista de redirecionamento mostre.</source>
        <translation>%1 no puede ser sustituto: no es un aprobador que la lista de redirección muestre.</translation>
    </message>
    <message>
        <source>O último dia da substituição (%1) não pode ser anterior ao primeiro (%2).</source>
        <translation>El último día de la sustitución (%1) no puede ser anterior al primero (%2).</translation>
    </message>
    <message>
        <source>O último dia da substituição (%1) já passou.</source>
        <translation>El último día de la sustitución (%1) ya pasó.</translation>
    </message>
    <message>
        <source>Uma substituição começa hoje ou depois: o primeiro dia (%1) já passou.</source>
        <translation>Una sustitución comienza hoy o después: el primer día (%1) ya pasó.</translation>
    </message>
    <message>
        <source>%1 estará ausente em parte do período de %2 a %3 e não pode ser substituto nele.</source>
        <translation>%1 estará ausente en parte del período del %2 al %3 y no puede ser sustituto en él.</translation>
    </message>
    <message>
        <source>O período de %1 a %2 se sobrepõe a outra substituição de %3.</source>
        <translation>El período del %1 al %2 se superpone a otra sustitución de %3.</translation>
    </message>
    <message>
        <source>A data da decisão (%1) difere em mais de 3 horas da hora do servidor (%2): o relógio deste computador está errado. Acerte-o e tente novamente.</source>
        <translation>La fecha de la decisión (%1) difiere en más de 3 horas de la hora del servidor (%2): el reloj de esta computadora está mal. Ajústelo e intente de nuevo.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou a solicitação %1/%2 (%3) pode excluí-la.</source>
        <translation>Solo quien registró la solicitud %1/%2 (%3) puede eliminarla.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou a solicitação %1/%2 (%3) pode alterá-la.</source>
        <translation>Solo quien registró la solicitud %1/%2 (%3) puede modificarla.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou o lote %1 (%2) pode incluir ou mover itens nele.</source>
        <translation>Solo quien registró el lote %1 (%2) puede incluir o mover ítems en él.</translation>
    </message>
    <message>
        <source>O lote %1 está fechado: reabra-o para incluir ou mover itens.</source>
        <translation>El lote %1 está cerrado: reábralo para incluir o mover ítems.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: um item tem a empresa e o solicitante do seu lote (%3).</source>
        <translation>La solicitud %1/%2: un ítem tiene la empresa y el solicitante de su lote (%3).</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não está na sua fila de aprovação: você não pode aprovar, reprovar ou redirecionar esta solicitação.</source>
        <translation>La solicitud %1/%2 no está en su cola de aprobación: usted no puede aprobar, rechazar o redirigir esta solicitud.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: empresa, solicitante, material, origem, lote e usuário de cadastro não mudam junto com uma decisão.</source>
        <translation>La solicitud %1/%2: empresa, solicitante, material, origen, lote y usuario de registro no cambian junto con una decisión.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: a decisão é registrada em nome de quem a toma (%3), não de %4.</source>
        <translation>La solicitud %1/%2: la decisión se registra en nombre de quien la toma (%3), no de %4.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: de volta a &quot;Aguardando Aprovação&quot;, autorizante e data de aprovação ficam vazios.</source>
        <translation>La solicitud %1/%2: de vuelta a &quot;Esperando Aprobación&quot;, autorizante y fecha de aprobación quedan vacíos.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: situação de aprovação inválida.</source>
        <translation>La solicitud %1/%2: situación de aprobación inválida.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não pode ser redirecionada para %3: não é um aprovador que a possa receber.</source>
        <translation>La solicitud %1/%2 no puede redirigirse a %3: no es un aprobador que pueda recibirla.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não pode ser redirecionada para %3: ela não entraria na fila de aprovação dele (empresa que ele não usa, solicitação dele mesmo ou fora das regras da fila).</source>
        <translation>La solicitud %1/%2 no puede redirigirse a %3: no entraría en su cola de aprobación (empresa que no usa, solicitud suya o fuera de las reglas de la cola).</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 é cadastrada em nome do usuário conectado (%3), não de %4.</source>
        <translation>La solicitud %1/%2 se registra en nombre del usuario conectado (%3), no de %4.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 já foi aprovada, reprovada ou redirecionada e não pode ser excluída.</source>
        <translation>La solicitud %1/%2 ya fue aprobada, rechazada o redirigida y no puede eliminarse.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 já foi aprovada, reprovada ou redirecionada e não pode mais ser alterada.</source>
        <translation>La solicitud %1/%2 ya fue aprobada, rechazada o redirigida y ya no puede modificarse.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o usuário que a cadastrou não muda.</source>
        <translation>La solicitud %1/%2: el usuario que la registró no cambia.</translation>
    </message>
    <message>
        <source>O lote %1 é decidido por inteiro: aprove, reprove, cancele ou redirecione o lote, não um item dele (%2/%3).</source>
        <translation>El lote %1 se decide entero: apruebe, rechace, cancele o redirija el lote, no un ítem de él (%2/%3).</translation>
    </message>
    <message>
        <source>O lote é cadastrado em nome do usuário conectado (%1), não de %2.</source>
        <translation>El lote se registra en nombre del usuario conectado (%1), no de %2.</translation>
    </message>
    <message>
        <source>Um lote novo é gravado aberto: feche-o depois de gravar seus itens.</source>
        <translation>Un lote nuevo se graba abierto: ciérrelo después de grabar sus ítems.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou o lote %1 (%2) pode excluí-lo.</source>
        <translation>Solo quien registró el lote %1 (%2) puede eliminarlo.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou o lote %1 (%2) pode alterá-lo, fechá-lo ou reabri-lo.</source>
        <translation>Solo quien registró el lote %1 (%2) puede modificarlo, cerrarlo o reabrirlo.</translation>
    </message>
    <message>
        <source>O lote %1 está fechado e não pode ser excluído.</source>
        <translation>El lote %1 está cerrado y no puede eliminarse.</translation>
    </message>
    <message>
        <source>O lote %1: o número e o usuário que o cadastrou não mudam.</source>
        <translation>El lote %1: el número y el usuario que lo registró no cambian.</translation>
    </message>
    <message>
        <source>O lote %1 está fechado: solicitante, empresa e fechamento não mudam. Reabra-o para alterá-los.</source>
        <translation>El lote %1 está cerrado: solicitante, empresa y cierre no cambian. Reábralo para modificarlos.</translation>
    </message>
    <message>
        <source>O lote %1 é fechado em nome de quem o fecha (%2).</source>
        <translation>El lote %1 se cierra en nombre de quien lo cierra (%2).</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Solo es posible reabrir Solicitudes de Compra que estén en la situación &quot;Esperando Aprobación&quot;.</translation>
    </message>
    <message>
        <source>Data inválida.</source>
        <translation>Fecha inválida.</translation>
    </message>
    <message>
        <source>Número inválido.</source>
        <translation>Número inválido.</translation>
    </message>
    <message>
        <source>Divisão por zero.</source>
        <translation>División por cero.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para executar esta operação.</source>
        <translation>Usuario sin permiso para ejecutar esta operación.</translation>
    </message>
    <message>
        <source>Usuário ou senha inválidos.</source>
        <translation>Usuario o contraseña inválidos.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.</source>
        <translation>Se perdió la conexión con la base de datos. Cierre el sistema y conéctese de nuevo.</translation>
    </message>
    <message>
        <source>Conflito com outro usuário ao gravar. Tente novamente.</source>
        <translation>Conflicto con otro usuario al grabar. Intente de nuevo.</translation>
    </message>
    <message>
        <source>Registro em uso por outro usuário. Aguarde e tente novamente.</source>
        <translation>Registro en uso por otro usuario. Espere e intente de nuevo.</translation>
    </message>
    <message>
        <source>Registro já cadastrado: já existe um registro com estes dados.</source>
        <translation>Registro ya existente: ya existe un registro con estos datos.</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado.</source>
        <translation>Campo obligatorio no informado.</translation>
    </message>
    <message>
        <source>Valor não permitido para este registro.</source>
        <translation>Valor no permitido para este registro.</translation>
    </message>
    <message>
        <source>Texto maior que o permitido para o campo.</source>
        <translation>Texto mayor que el permitido para el campo.</translation>
    </message>
    <message>
        <source>Valor numérico maior que o permitido para o campo.</source>
        <translation>Valor numérico mayor que el permitido para el campo.</translation>
    </message>
    <message>
        <source>Operação cancelada: o tempo limite foi excedido ou o usuário a interrompeu.</source>
        <translation>Operación cancelada: se excedió el tiempo límite o el usuario la interrumpió.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o nível de aprovação é gravado somente pelo servidor, a cada decisão.</source>
        <translation>La solicitud %1/%2: el nivel de aprobación lo graba solo el servidor, en cada decisión.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: você já a aprovou num nível anterior; ninguém aprova duas vezes.</source>
        <translation>La solicitud %1/%2: usted ya la aprobó en un nivel anterior; nadie aprueba dos veces.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o nível de aprovação %3 não confere com o registro do servidor.</source>
        <translation>La solicitud %1/%2: el nivel de aprobación %3 no coincide con el registro del servidor.</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Registro em uso por %1: a espera passou de %2 e nada foi gravado. Tente novamente mais tarde.</source>
        <translation>Registro en uso por %1: la espera pasó de %2 y no se grabó nada. Intente de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>TF_Login_Confirmacao</name>
    <message>
        <source>Motivo (opcional)</source>
        <translation>Motivo (opcional)</translation>
    </message>
    <message>
        <source>Motivo (obrigatório)</source>
        <translation>Motivo (obligatorio)</translation>
    </message>
    <message>
        <source>Informe o motivo da decisão.</source>
        <translation>Indique el motivo de la decisión.</translation>
    </message>
    <message>
        <source>Digite a senha para confirmar.</source>
        <translation>Escriba la contraseña para confirmar.</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>¡Contraseña y usuario no coinciden!</translation>
    </message>
    <message>
        <source>O servidor deixou este usuário entrar sem pedir a senha: a confirmação não pode ser feita. Avise o administrador do sistema.</source>
        <translation>El servidor dejó entrar a este usuario sin pedir la contraseña: la confirmación no puede hacerse. Avise al administrador del sistema.</translation>
    </message>
</context>
</TS>
