<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AlcadasLote</name>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o <byte value="xd"/>Objeto de Custo: %1</source>
        <translation>This item cannot be added to the purchase requisition because there are no purchase approval limit rules of type &quot;Direct use&quot; for the <byte value="xd"/>Cost object: %1</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase requisition because the approval limit rule of cost object %1 differs from the rule of the items already added.</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase requisition because the approval limit rule (BY VALUE) of cost object %1 differs from the rule of the items already added.</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 e o Grupo: %2</source>
        <translation>This item cannot be added to the purchase requisition because there are no purchase approval limit rules of type &quot;Stock&quot; for family: %1 and group: %2</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 e Grupo %2 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase requisition because the approval limit rule of family %1 and group %2 differs from the rule of the items already added.</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 e Grupo %2 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase requisition because the approval limit rule (BY VALUE) of family %1 and group %2 differs from the rule of the items already added.</translation>
    </message>
    <message>
        <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
        <translation>Items of &quot;Direct use&quot; and &quot;Stock&quot; cannot be mixed in the same purchase requisition</translation>
    </message>
</context>
<context>
    <name>AnexosSolicitacao</name>
    <message>
        <source>O nome do anexo &quot;%1&quot; não pode ser usado como nome de arquivo.</source>
        <translation>The attachment name &quot;%1&quot; cannot be used as a file name.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não foi encontrado.</source>
        <translation>The file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; tem %2 MB; um anexo pode ter no máximo %3 MB.</source>
        <translation>The file &quot;%1&quot; is %2 MB; an attachment can be at most %3 MB.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &quot;%1&quot; inteiro: %2</source>
        <translation>The whole file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>O anexo não existe mais: outro usuário o excluiu.</source>
        <translation>The attachment no longer exists: another user deleted it.</translation>
    </message>
    <message>
        <source>O anexo não existe mais ou foi alterado por outro usuário enquanto era lido.</source>
        <translation>The attachment no longer exists or was changed by another user while it was being read.</translation>
    </message>
    <message>
        <source>A descrição do anexo tem %1 caracteres; o máximo é %2.</source>
        <translation>The attachment description has %1 characters; the maximum is %2.</translation>
    </message>
</context>
<context>
    <name>ChecagensSolicitacao</name>
    <message>
        <source>Código inválido: &quot;%1&quot;. Informe um número inteiro de até 18 dígitos.</source>
        <translation>Invalid code: &quot;%1&quot;. Enter a whole number of up to 18 digits.</translation>
    </message>
    <message>
        <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
        <translation>The user has no permission for this company. Please check.</translation>
    </message>
    <message>
        <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
        <translation>The warehouse does not exist or does not belong to the selected company.</translation>
    </message>
    <message>
        <source>Funcionário Inexistente !</source>
        <translation>Employee not found.</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>Cost object not found.</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>The cost object is not active.</translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>The work order does not exist or is closed.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation cannot be done with a blocked material.</translation>
    </message>
    <message>
        <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
        <translation>The material is not registered for the given warehouse or does not exist.</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>Material not found.</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
        <translation>The signed-in user may not request purchases of this material. Check the &quot;Request purchase&quot; permission in the family&apos;s group records.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>WARNING: According to this material&apos;s identification, it is not released for purchase.</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
        <translation>Enter the material before selecting the ledger account.</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho !</source>
        <translation>Enter the material before selecting the commitment.</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>Ledger account not found.</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>Commitment not found.</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>The commitment is deactivated.</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>The ledger account code entered does not exist</translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Ledger account not valid for this company</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: %1).<byte value="xd"/>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %2).</source>
        <translation>Ledger account not valid for the material entered (Material: %1).<byte value="xd"/>Only the ledger accounts set up on the &quot;Consumption&quot; tab of this material&apos;s group record are allowed (Group: %2).</translation>
    </message>
    <message>
        <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
        <translation>For the material entered, the type must be Direct use.</translation>
    </message>
</context>
<context>
    <name>FechamentoLote</name>
    <message>
        <source>A Solicitação de Compra não existe mais: outro usuário a excluiu.</source>
        <translation>The purchase requisition no longer exists: another user deleted it.</translation>
    </message>
    <message>
        <source>A Solicitação de Compra já foi fechada por %1 em %2.</source>
        <translation>The purchase requisition was already closed by %1 on %2.</translation>
    </message>
    <message>
        <source>A Solicitação de Compra foi reaberta ou fechada de novo por outro usuário.</source>
        <translation>The purchase requisition was reopened or closed again by another user.</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Only purchase requisitions in the &quot;Awaiting approval&quot; state can be reopened.</translation>
    </message>
</context>
<context>
    <name>RelatorioFechamentoLote</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Purchase requisition</translation>
    </message>
    <message>
        <source>Chave:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Descrição:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Requisition type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct use</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Work order</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Priority purchase?</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal use</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Classif.</source>
        <translation>Class.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Ult Compra</source>
        <translation>Last purch.</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Average cost</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Mês Atual</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Mês Anterior</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending requisitions</translation>
    </message>
    <message>
        <source>Emissão </source>
        <translation>Printed </translation>
    </message>
    <message>
        <source>Pag. </source>
        <translation>Page </translation>
    </message>
    <message>
        <source>Usuário: %1</source>
        <translation>User: %1</translation>
    </message>
</context>
<context>
    <name>TF_Aprovacao_Solicitacao_Novo</name>
    <message>
        <source>A solicitação %1 foi alterada depois que a fila foi lida; confira antes de decidir.</source>
        <translation>Requisition %1 was changed after the queue was read; check it before deciding.</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar a(s) solicitação(s) !</source>
        <translation>ATTENTION: You must select the requisition(s)!</translation>
    </message>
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
    <message>
        <source>Esta linha não está mais na sua fila: outro usuário a decidiu, redirecionou ou alterou. Atualize a lista.</source>
        <translation>This row is no longer in your queue: another user decided, redirected or changed it. Refresh the list.</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Nível</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Valor estimado</source>
        <translation>Estimated value</translation>
    </message>
    <message>
        <source>O lote %1 foi aprovado no seu nível e aguarda o nível %2 (%3).</source>
        <translation>Batch %1 was approved at your level and awaits level %2 (%3).</translation>
    </message>
    <message>
        <source>A solicitação %1 foi aprovada no seu nível e aguarda o nível %2 (%3).</source>
        <translation>Requisition %1 was approved at your level and awaits level %2 (%3).</translation>
    </message>
</context>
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
    <name>TF_Detalhe_Solicitacao_Compra_Usuario</name>
    <message>
        <source>%1 — Motivo: %2</source>
        <translation>%1 — Reason: %2</translation>
    </message>
    <message>
        <source>%1 (em nome de %2)</source>
        <translation>%1 (on behalf of %2)</translation>
    </message>
    <message>
        <source>Redirecionada para %1</source>
        <translation>Redirected to %1</translation>
    </message>
    <message>
        <source>Voltou para aguardando aprovação</source>
        <translation>Back to awaiting approval</translation>
    </message>
    <message>
        <source>Reprovada</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Aprovada</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Última decisão: %1 por %2 em %3</source>
        <translation>Last decision: %1 by %2 on %3</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger account</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível.</source>
        <translation>The lookup is not available.</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho!</source>
        <translation>Enter the material before selecting the commitment.</translation>
    </message>
    <message>
        <source>Deseja excluir o arquivo?</source>
        <translation>Do you want to delete the file?</translation>
    </message>
    <message>
        <source>Nenhum programa pôde abrir o arquivo &quot;%1&quot;.</source>
        <translation>No program could open the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Purchase requisition details</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Requisition type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct use</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Requisition</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Exp. delivery</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Work order</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal use</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost object</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Average consumption</translation>
    </message>
    <message>
        <source>Solicitações e Compras Pendentes</source>
        <translation>Pending requisitions and purchases</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending requisitions</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Pending orders</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Last purchase price</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Priority purchase?</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Consumption classification</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Look up (F3)</translation>
    </message>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Add attachment</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Delete attachment</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>View attachment</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>View attachment</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Send to supplier</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>A solicitação não pôde ser mostrada por inteiro e não será gravada. Feche o formulário e abra-o de novo.</source>
        <translation>The requisition could not be shown in full and will not be saved. Close the form and open it again.</translation>
    </message>
</context>
<context>
    <name>TF_HistoricoDecisao</name>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>%1, motivo: %2</source>
        <translation>%1, reason: %2</translation>
    </message>
    <message>
        <source>%1 em nome de %2</source>
        <translation>%1 on behalf of %2</translation>
    </message>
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
    <message>
        <source>Nível</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Valor estimado</source>
        <translation>Estimated value</translation>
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
        <source>Empresa %1, que você e %2 podem usar</source>
        <translation>Company %1, which you and %2 may use</translation>
    </message>
    <message>
        <source>Esta linha não está mais na sua fila.</source>
        <translation>This row is no longer in your queue.</translation>
    </message>
    <message>
        <source>Nível %1 de %2 da aprovação por alçada</source>
        <translation>Level %1 of %2 of the approval-limit road</translation>
    </message>
    <message>
        <source>Regra de alçada do objeto de custo %1</source>
        <translation>Approval-limit rule of cost object %1</translation>
    </message>
    <message>
        <source>Regra de alçada da família e grupo %1</source>
        <translation>Approval-limit rule of family and group %1</translation>
    </message>
    <message>
        <source>%1, faixa a partir de %2</source>
        <translation>%1, range from %2</translation>
    </message>
    <message>
        <source>Valor estimado %1</source>
        <translation>Estimated value %1</translation>
    </message>
    <message>
        <source>Você é membro de %1</source>
        <translation>You are a member of %1</translation>
    </message>
    <message>
        <source>%2 é membro de %1</source>
        <translation>%2 is a member of %1</translation>
    </message>
    <message>
        <source>O nível é seu (%1)</source>
        <translation>The level is yours (%1)</translation>
    </message>
    <message>
        <source>O nível é de %2 (%1)</source>
        <translation>The level is %2's (%1)</translation>
    </message>
    <message>
        <source>Com decisões próprias proibidas, ninguém pode aprovar o nível %1 (%2): só quem pediu ou cadastrou a linha o detém.</source>
        <translation>With own decisions forbidden, nobody may approve level %1 (%2): only who requested or recorded the row holds it.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacaoCompraLoteDetalhe</name>
    <message>
        <source>O formulário da solicitação não está disponível.</source>
        <translation>The requisition form is not available.</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reopen</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem solicitações para excluir.</source>
        <translation>WARNING! There are no requisitions to delete.</translation>
    </message>
    <message>
        <source>Náo há itens informados na Solicitação de Compra</source>
        <translation>The purchase requisition has no items</translation>
    </message>
    <message>
        <source>Deseja fechar a Solicitação de Compra?</source>
        <translation>Do you want to close the purchase requisition?</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Only purchase requisitions in the &quot;Awaiting approval&quot; state can be reopened.</translation>
    </message>
    <message>
        <source>Deseja reabrir a Solicitação de Compra?</source>
        <translation>Do you want to reopen the purchase requisition?</translation>
    </message>
    <message>
        <source>não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>the file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>a Solicitação de Compra foi reaberta ou fechada de novo por outro usuário</source>
        <translation>the purchase requisition was reopened or closed again by another user</translation>
    </message>
    <message>
        <source>A Solicitação de Compra está fechada, mas o relatório de fechamento não foi gravado: %1.

Use &quot;Gerar Relatório de Fechamento&quot; para gerá-lo novamente.</source>
        <translation>The purchase requisition is closed, but the closing report was not saved: %1.

Use &quot;Create closing report&quot; to create it again.</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado!</source>
        <translation>Warehouse not registered.</translation>
    </message>
    <message>
        <source>Funcionário não cadastrado!</source>
        <translation>Employee not registered.</translation>
    </message>
    <message>
        <source>Ordem Serviço não cadastrada!</source>
        <translation>Work order not registered.</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível.</source>
        <translation>The lookup is not available.</translation>
    </message>
    <message>
        <source>Detalhe Solicitação de Compra </source>
        <translation>Purchase requisition details</translation>
    </message>
    <message>
        <source>Fechar/Reabrir Solicitação</source>
        <translation>Close/reopen the requisition</translation>
    </message>
    <message>
        <source>Gerar Relatório de Fechamento</source>
        <translation>Create closing report</translation>
    </message>
    <message>
        <source>Gerar e gravar novamente o relatório de fechamento</source>
        <translation>Create and save the closing report again</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Requisition type</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Work order</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal use</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Awaiting approval</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Reprovadas</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>Being purchased</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Purchased</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Written off</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct use</translation>
    </message>
    <message>
        <source>Prioridade Compra</source>
        <translation>Priority purchase</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pesquisar Almoxarifado</source>
        <translation>Look up warehouse</translation>
    </message>
    <message>
        <source>Pesquisar Solicitante</source>
        <translation>Look up requester</translation>
    </message>
    <message>
        <source>Pesquisar Ordem Serviço</source>
        <translation>Look up work order</translation>
    </message>
    <message>
        <source>Adicionar Solicitação</source>
        <translation>Add requisition</translation>
    </message>
    <message>
        <source>Modificar Solicitação</source>
        <translation>Change requisition</translation>
    </message>
    <message>
        <source>Excluir Solicitação</source>
        <translation>Delete requisition</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>N° Solicitação</source>
        <translation>Requisition no.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Obj. de Custo</source>
        <translation>Cost obj.</translation>
    </message>
    <message>
        <source>Data Aprovação</source>
        <translation>Approval date</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Approved by</translation>
    </message>
    <message>
        <source>A solicitação não existe mais neste lote: outro usuário a excluiu ou moveu.</source>
        <translation>The requisition is no longer in this batch: another user deleted or moved it.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending requisitions</translation>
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
    <name>ValidacaoItemLote</name>
    <message>
        <source>Material inexistente ou não permitido!</source>
        <translation>Material not found or not allowed.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation cannot be done with a blocked material.</translation>
    </message>
    <message>
        <source>A quantidade deve ser maior ZERO !</source>
        <translation>The quantity must be greater than ZERO.</translation>
    </message>
    <message>
        <source>Precisa digitar Solicitante !</source>
        <translation>Enter the requester.</translation>
    </message>
    <message>
        <source>Material não pertence ao almoxarifado informado, verifique!</source>
        <translation>The material does not belong to the given warehouse. Please check.</translation>
    </message>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! <byte value="xd"/>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
        <translation>This material cannot be purchased: its group is deactivated. <byte value="xd"/>(FAMILY = %1 - %2; GROUP = %3 - %4)</translation>
    </message>
    <message>
        <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
        <translation>WARNING: Enter a valid material; this one is a product.</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação<byte value="xd"/>Para o tipo de soliticação:<byte value="xd"/>1) ESTOQUE: somente serão aceitos materiais de estoque<byte value="xd"/>2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
        <translation>Material incompatible with the requisition type<byte value="xd"/>For the requisition type:<byte value="xd"/>1) STOCK: only stock materials are accepted<byte value="xd"/>2) DIRECT USE: stock materials and direct-use materials are accepted</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
        <translation>WARNING: This material has no default conversion unit.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.<byte value="xd"/>Por favor entre em contato com o Departamento de Compras.</source>
        <translation>WARNING: This material is not released for purchase.<byte value="xd"/>Please contact the Purchasing Department.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>WARNING: According to this material&apos;s identification, it is not released for purchase.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
        <translation>WARNING: No cost object is set for the current user. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
        <translation>WARNING: The current user may not use the cost object entered.</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Cost object not allowed for this ledger account. Check the allocation table.</translation>
    </message>
    <message>
        <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Ledger account not valid or not visible in the Finance module. It must be set up in the chart of accounts.</translation>
    </message>
    <message>
        <source>A data de solicitação (%1)<byte value="xd"/>não pode ser maior do que a<byte value="xd"/>data prevista para entrega (%2).</source>
        <translation>The requisition date (%1)<byte value="xd"/>cannot be later than the<byte value="xd"/>expected delivery date (%2).</translation>
    </message>
    <message>
        <source>É necessário informar o Empenho !</source>
        <translation>The commitment is required.</translation>
    </message>
    <message>
        <source>É necessário informar a Conta contábil!</source>
        <translation>The ledger account is required.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
        <translation>WARNING: Warehouse not registered for this material. Check the material records.</translation>
    </message>
</context>
<context>
    <name>kolva::report</name>
    <message>
        <source>Não foi possível imprimir o relatório em %1.</source>
        <translation>The report could not be printed to %1.</translation>
    </message>
    <message>
        <source>Não foi possível concluir o relatório em %1.</source>
        <translation>The report to %1 could not be finished.</translation>
    </message>
</context>
<context>
    <name>kolva::report::Report</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>O relatório usa o campo %1, que os dados não têm.</source>
        <translation>The report uses the field %1, which the data does not have.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1.</source>
        <translation>The folder %1 could not be created.</translation>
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
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be written: %2</translation>
    </message>
</context>
<context>
    <name>RecusaServidor</name>
    <message>
        <source>O motivo da decisão tem %1 caracteres; ele pode ter no máximo 500.</source>
        <translation>The reason for the decision has %1 characters; it may have at most 500.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 só pode ser reprovada com um motivo.</source>
        <translation>Requisition %1/%2 can only be rejected with a reason.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: processo, pedido e baixa são gravados pelo setor de compras.</source>
        <translation>Requisition %1/%2: process, order and write-off are written by purchasing.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: processo, pedido e baixa são gravados só em solicitações aprovadas, sem mudar a decisão.</source>
        <translation>Requisition %1/%2: process, order and write-off are written only on approved requisitions, without changing the decision.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: uma decisão não muda outras colunas no mesmo comando.</source>
        <translation>Requisition %1/%2: a decision changes no other column in the same statement.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o número não foi dado pela sequência de solicitações.</source>
        <translation>Requisition %1/%2: the number was not handed out by the requisitions' sequence.</translation>
    </message>
    <message>
        <source>Decisões, substituições e o fechamento ou a reabertura de lotes são gravados em transações READ COMMITTED (esta é %1).</source>
        <translation>Decisions, substitutions and the closing or reopening of batches are written in READ COMMITTED transactions (this one is %1).</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; tem %2 MB; um anexo pode ter no máximo %3 MB.</source>
        <translation>The file &quot;%1&quot; has %2 MB; an attachment may have at most %3 MB.</translation>
    </message>
    <message>
        <source>Os anexos da solicitação %1/%2 são incluídos, alterados e excluídos somente por quem a cadastrou, enquanto ela aguarda aprovação.</source>
        <translation>The attachments of requisition %1/%2 are added, changed and deleted only by whoever recorded it, while it awaits approval.</translation>
    </message>
    <message>
        <source>Você só pode cadastrar, encerrar ou excluir as suas próprias substituições.</source>
        <translation>You may only record, end or delete your own substitutions.</translation>
    </message>
    <message>
        <source>A substituição de %1 por %2 já começou: encerre-a em vez de excluí-la.</source>
        <translation>The substitution of %1 by %2 has already begun: end it instead of deleting it.</translation>
    </message>
    <message>
        <source>Uma substituição não se altera: encerre-a, ou exclua-a se ainda não começou, e cadastre outra.</source>
        <translation>A substitution is not changed: end it, or delete it if it has not begun, and record another.</translation>
    </message>
    <message>
        <source>A substituição de %1 por %2 ainda não começou: exclua-a em vez de encerrá-la.</source>
        <translation>The substitution of %1 by %2 has not begun yet: delete it instead of ending it.</translation>
    </message>
    <message>
        <source>A substituição de %1 por %2 já terminou.</source>
        <translation>The substitution of %1 by %2 is already over.</translation>
    </message>
    <message>
        <source>Um aprovador não pode ser o seu próprio substituto.</source>
        <translation>An approver cannot be his own substitute.</translation>
    </message>
    <message>
        <source>%1 não pode ser substituto: não é um aprovador que a lista de redirecionamento mostre.</source>
        <translation>%1 cannot be a substitute: he is not an approver the redirection list shows.</translation>
    </message>
    <message>
        <source>O último dia da substituição (%1) não pode ser anterior ao primeiro (%2).</source>
        <translation>The last day of the substitution (%1) cannot be before the first (%2).</translation>
    </message>
    <message>
        <source>O último dia da substituição (%1) já passou.</source>
        <translation>The last day of the substitution (%1) has already passed.</translation>
    </message>
    <message>
        <source>Uma substituição começa hoje ou depois: o primeiro dia (%1) já passou.</source>
        <translation>A substitution begins today or later: the first day (%1) has already passed.</translation>
    </message>
    <message>
        <source>%1 estará ausente em parte do período de %2 a %3 e não pode ser substituto nele.</source>
        <translation>%1 will be away during part of the period from %2 to %3 and cannot be a substitute in it.</translation>
    </message>
    <message>
        <source>O período de %1 a %2 se sobrepõe a outra substituição de %3.</source>
        <translation>The period from %1 to %2 overlaps another substitution of %3.</translation>
    </message>
    <message>
        <source>A data da decisão (%1) difere em mais de 3 horas da hora do servidor (%2): o relógio deste computador está errado. Acerte-o e tente novamente.</source>
        <translation>The decision's date (%1) differs by more than 3 hours from the server's time (%2): this computer's clock is wrong. Set it and try again.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou a solicitação %1/%2 (%3) pode excluí-la.</source>
        <translation>Only whoever recorded requisition %1/%2 (%3) may delete it.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou a solicitação %1/%2 (%3) pode alterá-la.</source>
        <translation>Only whoever recorded requisition %1/%2 (%3) may change it.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou o lote %1 (%2) pode incluir ou mover itens nele.</source>
        <translation>Only whoever recorded batch %1 (%2) may add or move items in it.</translation>
    </message>
    <message>
        <source>O lote %1 está fechado: reabra-o para incluir ou mover itens.</source>
        <translation>Batch %1 is closed: reopen it to add or move items.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: um item tem a empresa e o solicitante do seu lote (%3).</source>
        <translation>Requisition %1/%2: an item has its batch's company and requester (%3).</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não está na sua fila de aprovação: você não pode aprovar, reprovar ou redirecionar esta solicitação.</source>
        <translation>Requisition %1/%2 is not in your approval queue: you cannot approve, reject or redirect this requisition.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: empresa, solicitante, material, origem, lote e usuário de cadastro não mudam junto com uma decisão.</source>
        <translation>Requisition %1/%2: company, requester, material, origin, batch and recording user do not change together with a decision.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: a decisão é registrada em nome de quem a toma (%3), não de %4.</source>
        <translation>Requisition %1/%2: the decision is recorded in the name of whoever takes it (%3), not of %4.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: de volta a &quot;Aguardando Aprovação&quot;, autorizante e data de aprovação ficam vazios.</source>
        <translation>Requisition %1/%2: back to &quot;Awaiting Approval&quot;, approver and approval date stay empty.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: situação de aprovação inválida.</source>
        <translation>Requisition %1/%2: invalid approval state.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não pode ser redirecionada para %3: não é um aprovador que a possa receber.</source>
        <translation>Requisition %1/%2 cannot be redirected to %3: he is not an approver who can receive it.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 não pode ser redirecionada para %3: ela não entraria na fila de aprovação dele (empresa que ele não usa, solicitação dele mesmo ou fora das regras da fila).</source>
        <translation>Requisition %1/%2 cannot be redirected to %3: it would not enter his approval queue (a company he does not use, his own requisition or outside the queue's rules).</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 é cadastrada em nome do usuário conectado (%3), não de %4.</source>
        <translation>Requisition %1/%2 is recorded in the name of the connected user (%3), not of %4.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 já foi aprovada, reprovada ou redirecionada e não pode ser excluída.</source>
        <translation>Requisition %1/%2 has already been approved, rejected or redirected and cannot be deleted.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2 já foi aprovada, reprovada ou redirecionada e não pode mais ser alterada.</source>
        <translation>Requisition %1/%2 has already been approved, rejected or redirected and can no longer be changed.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o usuário que a cadastrou não muda.</source>
        <translation>Requisition %1/%2: the user who recorded it does not change.</translation>
    </message>
    <message>
        <source>O lote %1 é decidido por inteiro: aprove, reprove, cancele ou redirecione o lote, não um item dele (%2/%3).</source>
        <translation>Batch %1 is decided as a whole: approve, reject, reset or redirect the batch, not one of its items (%2/%3).</translation>
    </message>
    <message>
        <source>O lote é cadastrado em nome do usuário conectado (%1), não de %2.</source>
        <translation>The batch is recorded in the name of the connected user (%1), not of %2.</translation>
    </message>
    <message>
        <source>Um lote novo é gravado aberto: feche-o depois de gravar seus itens.</source>
        <translation>A new batch is stored open: close it after storing its items.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou o lote %1 (%2) pode excluí-lo.</source>
        <translation>Only whoever recorded batch %1 (%2) may delete it.</translation>
    </message>
    <message>
        <source>Somente quem cadastrou o lote %1 (%2) pode alterá-lo, fechá-lo ou reabri-lo.</source>
        <translation>Only whoever recorded batch %1 (%2) may change, close or reopen it.</translation>
    </message>
    <message>
        <source>O lote %1 está fechado e não pode ser excluído.</source>
        <translation>Batch %1 is closed and cannot be deleted.</translation>
    </message>
    <message>
        <source>O lote %1: o número e o usuário que o cadastrou não mudam.</source>
        <translation>Batch %1: the number and the user who recorded it do not change.</translation>
    </message>
    <message>
        <source>O lote %1 está fechado: solicitante, empresa e fechamento não mudam. Reabra-o para alterá-los.</source>
        <translation>Batch %1 is closed: requester, company and closing do not change. Reopen it to change them.</translation>
    </message>
    <message>
        <source>O lote %1 é fechado em nome de quem o fecha (%2).</source>
        <translation>Batch %1 is closed in the name of whoever closes it (%2).</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Only Purchase Requisitions in the state &quot;Awaiting Approval&quot; can be reopened.</translation>
    </message>
    <message>
        <source>Data inválida.</source>
        <translation>Invalid date.</translation>
    </message>
    <message>
        <source>Número inválido.</source>
        <translation>Invalid number.</translation>
    </message>
    <message>
        <source>Divisão por zero.</source>
        <translation>Division by zero.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para executar esta operação.</source>
        <translation>User not allowed to perform this operation.</translation>
    </message>
    <message>
        <source>Usuário ou senha inválidos.</source>
        <translation>Invalid user or password.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.</source>
        <translation>The connection to the database was lost. Close the system and connect again.</translation>
    </message>
    <message>
        <source>Conflito com outro usuário ao gravar. Tente novamente.</source>
        <translation>Conflict with another user while storing. Try again.</translation>
    </message>
    <message>
        <source>Registro em uso por outro usuário. Aguarde e tente novamente.</source>
        <translation>Record in use by another user. Wait and try again.</translation>
    </message>
    <message>
        <source>Registro já cadastrado: já existe um registro com estes dados.</source>
        <translation>Record already exists: there is already a record with these data.</translation>
    </message>
    <message>
        <source>Campo obrigatório não informado.</source>
        <translation>Required field not filled in.</translation>
    </message>
    <message>
        <source>Valor não permitido para este registro.</source>
        <translation>Value not allowed for this record.</translation>
    </message>
    <message>
        <source>Texto maior que o permitido para o campo.</source>
        <translation>Text longer than the field allows.</translation>
    </message>
    <message>
        <source>Valor numérico maior que o permitido para o campo.</source>
        <translation>Numeric value larger than the field allows.</translation>
    </message>
    <message>
        <source>Operação cancelada: o tempo limite foi excedido ou o usuário a interrompeu.</source>
        <translation>Operation cancelled: the time limit was exceeded or the user interrupted it.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o nível de aprovação é gravado somente pelo servidor, a cada decisão.</source>
        <translation>Requisition %1/%2: the approval level is written by the server only, at each decision.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: você já a aprovou num nível anterior; ninguém aprova duas vezes.</source>
        <translation>Requisition %1/%2: you approved it at an earlier level; nobody approves twice.</translation>
    </message>
    <message>
        <source>A solicitação %1/%2: o nível de aprovação %3 não confere com o registro do servidor.</source>
        <translation>Requisition %1/%2: approval level %3 does not match the server's record.</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Registro em uso por %1: a espera passou de %2 e nada foi gravado. Tente novamente mais tarde.</source>
        <translation>Record in use by %1: the wait went beyond %2 and nothing was stored. Try again later.</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>TF_Login_Confirmacao</name>
    <message>
        <source>Motivo (opcional)</source>
        <translation>Reason (optional)</translation>
    </message>
    <message>
        <source>Motivo (obrigatório)</source>
        <translation>Reason (required)</translation>
    </message>
    <message>
        <source>Informe o motivo da decisão.</source>
        <translation>Enter the reason for the decision.</translation>
    </message>
    <message>
        <source>Digite a senha para confirmar.</source>
        <translation>Type the password to confirm.</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
    <message>
        <source>O servidor deixou este usuário entrar sem pedir a senha: a confirmação não pode ser feita. Avise o administrador do sistema.</source>
        <translation>The server let this user in without asking for the password: the confirmation cannot be made. Tell the system administrator.</translation>
    </message>
</context>
</TS>
