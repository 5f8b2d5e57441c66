/*
 * Builds the query behind the closing report, as a list of SQL lines with one parameter, the batch
 * key. A first step, c_dados, collects the batch's items with their header data; a second,
 * c_estoque, adds the figures of each item's material. The report's elements find their values by
 * the column aliases given here, so renaming an alias means changing the report too.
 */
#include "batch/RelatorioFechamentoStatements.h"

namespace RelatorioFechamentoStatements {

// The header data repeats on every row, since the report reads items and header from this single
// result.
QStringList relatorio() {
    // In PostgreSQL this is the time the transaction started, rounded to the second, so all the
    // figures of one report refer to the same moment.
    const QString agora = "localtimestamp(0)";
    // The first day of the current month at midnight. On 15 March at 14:20 it gives 1 March 00:00;
    // less a month it is 1 February, and less a day the last day of February, the two ends of the
    // previous month's consumption.
    const QString mes = "date_trunc('month', localtimestamp(0))";
    // The left joins in c_dados keep an item whose company, employee or stock room is not found.
    // In c_estoque the test on e.ativo drops rows without a stock record, although that join is a
    // left one too. Minimum and maximum come from the stock record first and from the material
    // when it has none. Consumption is asked for the company of the material's own stock room,
    // while purchase figures and average cost use the item's company.
    return {
        "with c_dados as (", "  select s.id_solicitacao_lote as chave_lote,",
        // concat, as Oracle's || does, reads an empty part as empty text.
        "         concat(s.ano_solicitacao, '/', s.id_solicitacao_lote) as numero,",
        "         emp.codigo_empresa,",
        "         concat('(', emp.codigo_empresa, ') ', emp.razao_social) as empresa,",
        "         date_trunc('day', s.data) as data,",
        "         s.descricao_ordem_servico as descricao,", "         s.tipo,",
        "         alm.codigo_almoxarifado,",
        "         concat(alm.codigo_almoxarifado, ' - ', alm.nome) as almoxarifado,",
        "         concat(func.codigo_funcionario, ' - ', func.nome) as solicitante,",
        "         s.sequencial_ordem_servico as ordem_servico,",
        "         s.prioridade as prioridade_compra,", "         s.uso_interno,",
        "         s.id_solicitacao_compra as chave_solicitacao,", "         s.ano_solicitacao,",
        "         s.numero_solicitacao,",
        "         concat(s.ano_solicitacao, '/', s.numero_solicitacao) as solicitacao,",
        "         s.codigo_material,", "         s.material as descricao_material,",
        "         s.marca,", "         s.quantidade,", "         s.unidade_medida,",
        "         s.observacao", "    from kolva_mat.v_solicitacao_compra_usuario s",
        "    left join kolva_fis.empresa emp on s.codigo_empresa = emp.codigo_empresa",
        "    left join kolva_rh.funcionario func on s.codigo_funcionario = func.codigo_funcionario",
        "    left join kolva_mat.almoxarifado alm on s.codigo_almoxarifado = "
        "alm.codigo_almoxarifado",
        "   where s.id_solicitacao_lote = :id_solicitacao_lote),", "c_estoque as (",
        "  select c.*,",
        "         kolva_mat.estoque_atual_almoxarifado(m.codigo_material, c.codigo_almoxarifado, " +
            agora + ") as estoque_atual,",
        "         coalesce(e.estoque_minimo, m.estoque_minimo) as estoque_minimo,",
        "         coalesce(e.estoque_maximo, m.estoque_maximo) as estoque_maximo,",
        "         kolva_mat.saidas(m.codigo_material, " + mes + ", " + agora +
            ", a.codigo_empresa) as consumo_mes_atual,",
        // The whole last day of the previous month counts, whatever the time now.
        "         kolva_mat.saidas(m.codigo_material, " + mes + " - interval '1 month', " + mes +
            " - interval '1 day', a.codigo_empresa) as consumo_mes_anterior,",
        "         coalesce(pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material, "
        "c.data, a.codigo_empresa), 0) as consumo_medio_trimestral,",
        "         coalesce(pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material, "
        "c.codigo_almoxarifado, c.codigo_empresa, c.data, c.ano_solicitacao, "
        "c.numero_solicitacao), 0) as qtde_solicitacao_pendente,",
        "         coalesce(pkg_ordem_compra.quantidade_pendente(m.codigo_material, "
        "c.codigo_empresa), 0) as oc_pendente,",
        // Two decimals without a width: a price of 10,000 or more must not fail the report.
        "         round(coalesce(pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material, "
        "c.data, c.codigo_empresa), 0), 2) as preco_ultima_compra,",
        "         round(kolva_mat.custo_medio(m.codigo_material, " + agora +
            ", c.codigo_empresa), 2) as custo_medio,",
        "         m.xyz as classificacao", "    from kolva_mat.material m",
        "    join kolva_mat.almoxarifado a on m.codigo_almoxarifado = a.codigo_almoxarifado",
        "    join c_dados c on m.codigo_material = c.codigo_material",
        "    left join kolva_mat.estoque e on m.codigo_material = e.codigo_material",
        "   where coalesce(e.codigo_almoxarifado, m.codigo_almoxarifado) = c.codigo_almoxarifado",
        "     and e.ativo = 1)", "select *", "  from c_estoque",
        // The item's key after the material, so the first row (the header's) is always the same.
        " order by codigo_material, ano_solicitacao, numero_solicitacao"};
}

} // namespace RelatorioFechamentoStatements
