/*
 * Constant tables that tie each element of these groups to the member holding its value, so that
 * writing and reading share one definition. Rows stand in layout order, which matters because the
 * XML writer only appends. A group is split over several tables where a repeated group, an
 * attribute or a condition comes between its elements. Each alias lists the member types its rows
 * may point at; a row for a member of another type does not compile until that type is added.
 */
#pragma once

#include "nfe_engine/NFeAdicionais.h"
#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/Validacoes.h"

namespace tarvio::nfe_engine::campos {

// The groups after the payment: intermediary, additional information, export, purchase, sugar
// cane and the technical responsible. The observations (xCampo) and the day of a cane delivery
// (dia) are attributes, written by hand around these rows.

using TCampoIntermed = TCampoGrupo<TinfIntermed, QString>;
using TCampoInfAdic = TCampoGrupo<TInfAdic, QString>;
using TCampoProcRef = TCampoGrupo<TprocRefCollectionItem, QString, TnfIndicadorProcesso, TtpAto>;
using TCampoExporta = TCampoGrupo<TExporta, QString>;
using TCampoCompra = TCampoGrupo<TCompra, QString>;
using TCampoCana = TCampoGrupo<TCana, QString, double, base::Currency>;
using TCampoForDia = TCampoGrupo<TForDiaCollectionItem, base::Currency>;
using TCampoDeduc = TCampoGrupo<TDeducCollectionItem, QString, base::Currency>;
using TCampoRespTec = TCampoGrupo<TinfRespTec, int, QString>;

// Equal minimum and maximum fix the length: the CNPJ must come as 14 bare digits. The row keeps
// the default form Valor, which does not strip punctuation, so a CNPJ typed with its four marks
// has 18 characters and exceeds the maximum.
inline constexpr TCampoIntermed kInfIntermed[] = {
    {u"YB02", u"CNPJ", T::tcStr, 14, 14, kObr, &TinfIntermed::CNPJ,
     u"CNPJ do Intermediador da Transação"},
    {u"YB03", u"idCadIntTran", T::tcStr, 2, 60, kObr, &TinfIntermed::idCadIntTran,
     u"Identificador cadastrado no intermediador"},
};

// Covers just the two free texts; the observations and process references of TInfAdic are
// collections, handled item by item apart from these rows.
inline constexpr TCampoInfAdic kInfAdic[] = {
    {u"Z02", u"infAdFisco", T::tcStr, 1, 2000, kOpc, &TInfAdic::infAdFisco,
     u"Informações Adicionais de Interesse do Fisco"},
    {u"Z03", u"infCpl", T::tcStr, 1, 5000, kOpc, &TInfAdic::infCpl,
     u"Informações Complementares de interesse do Contribuinte"},
};
// procRef, up to 100
inline constexpr TCampoProcRef kProcRef[] = {
    {u"Z11", u"nProc", T::tcStr, 1, 60, kObr, &TprocRefCollectionItem::nProc,
     u"Identificador do processo ou ato concessório"},
    {u"Z12", u"indProc", T::tcStr, 1, 1, kObr, &TprocRefCollectionItem::indProc,
     u"Indicador da origem do processo"},
};
// Written when an act is named.
inline constexpr TCampoProcRef kProcRefAto[] = {
    {u"Z13", u"tpAto", T::tcStr, 2, 2, kOpc, &TprocRefCollectionItem::tpAto,
     u"Tipo do ato concessório"},
};

// The state is mandatory, so it is checked by ValidarUF itself and not by ufOpcionalValida, which
// accepts an empty text. A refused state is still written, and the alert follows the element.
inline constexpr TCampoExporta kExporta[] = {
    {u"ZA02", u"UFSaidaPais", T::tcStr, 2, 2, kObr, &TExporta::UFSaidaPais,
     u"Sigla da UF de Embarque ou de transposição de fronteira", ValidarUF},
    {u"ZA03", u"xLocExporta", T::tcStr, 1, 60, kObr, &TExporta::xLocExporta,
     u"Descrição do Local de Embarque ou de transposição de fronteira"},
    {u"ZA04", u"xLocDespacho", T::tcStr, 1, 60, kOpc, &TExporta::xLocDespacho,
     u"Descrição do local de despacho"},
};

// Each row is optional, so these rows cannot tell whether the purchase group is present at all;
// the code that opens the group has to decide that.
inline constexpr TCampoCompra kCompra[] = {
    {u"ZB02", u"xNEmp", T::tcStr, 1, 22, kOpc, &TCompra::xNEmp, u"Nota de Empenho"},
    {u"ZB03", u"xPed", T::tcStr, 1, 60, kOpc, &TCompra::xPed, u"Pedido"},
    {u"ZB04", u"xCont", T::tcStr, 1, 60, kOpc, &TCompra::xCont, u"Contrato"},
};

// The sizes count the separator too: a season given as "2024/2025" fills the maximum of 9, and
// "2024" alone meets the minimum of 4. These rows come before the daily deliveries.
inline constexpr TCampoCana kCanaSafra[] = {
    {u"ZC02", u"safra", T::tcStr, 4, 9, kOpc, &TCana::safra, u"Identificação da safra"},
    {u"ZC03", u"ref", T::tcStr, 4, 9, kOpc, &TCana::ref, u"Mês e ano de referência"},
};
// forDia, up to 31
inline constexpr TCampoForDia kForDia[] = {
    {u"ZC06", u"qtde", T::tcDe10, 11, 21, kObr, &TForDiaCollectionItem::qtde,
     u"Quantidade de cana colhida"},
};
// These follow the forDia items. The type code, not the member's type, selects the number format:
// the totals here are doubles and qtde is a Currency, yet both use tcDe10, while the Currency
// values of kCanaValores use tcDe2.
inline constexpr TCampoCana kCanaQuantidades[] = {
    {u"ZC07", u"qTotMes", T::tcDe10, 1, 21, kObr, &TCana::qTotMes, u"Quantidade Total do Mês"},
    {u"ZC08", u"qTotAnt", T::tcDe10, 1, 21, kObr, &TCana::qTotAnt, u"Quantidade Total Anterior"},
    {u"ZC09", u"qTotGer", T::tcDe10, 1, 21, kObr, &TCana::qTotGer, u"Quantidade Total Geral"},
};
// deduc, up to 10
inline constexpr TCampoDeduc kDeduc[] = {
    {u"ZC11", u"xDed", T::tcStr, 1, 60, kObr, &TDeducCollectionItem::xDed, u"Descrição da Dedução"},
    {u"ZC12", u"vDed", T::tcDe2, 1, 15, kObr, &TDeducCollectionItem::vDed, u"Valor da dedução"},
};
// Kept apart from kCanaQuantidades because the deductions come between them; in a single table,
// ZC13 would be written before ZC11.
inline constexpr TCampoCana kCanaValores[] = {
    {u"ZC13", u"vFor", T::tcDe2, 1, 15, kObr, &TCana::vFor, u"Valor dos Fornecimentos"},
    {u"ZC14", u"vTotDed", T::tcDe2, 1, 15, kObr, &TCana::vTotDed, u"Valor Total da Dedução"},
    {u"ZC15", u"vLiqFor", T::tcDe2, 1, 15, kObr, &TCana::vLiqFor,
     u"Valor Líquido dos Fornecimentos"},
};

// infRespTec, after the CNPJ
inline constexpr TCampoRespTec kRespTecContato[] = {
    {u"#083", u"xContato", T::tcStr, 2, 60, kObr, &TinfRespTec::xContato,
     u"Nome da pessoa a ser contatada"},
    {u"#084", u"email", T::tcStr, 6, 60, kObr, &TinfRespTec::email,
     u"E-mail da pessoa jurídica a ser contatada"},
    {u"#085", u"fone", T::tcStr, 7, 12, kObr, &TinfRespTec::fone,
     u"Telefone da pessoa jurídica a ser contatada"},
};
// Written with the writer's CSRT: its identifier and the hash of the CSRT with the access key.
inline constexpr TCampoRespTec kRespTecCSRT[] = {
    {u"#087", u"idCSRT", T::tcInt, 2, 2, kObr, &TinfRespTec::idCSRT, u"Identificador do CSRT"},
    {u"#088", u"hashCSRT", T::tcStr, 28, 28, kObr, &TinfRespTec::hashCSRT, u"Hash do CSRT"},
};

} // namespace tarvio::nfe_engine::campos
