/*
 * Holds the field tables for the parts of an item that apply to certain goods or operations, from
 * import declarations to fuel. Each alias names the struct a table reads and the member types its
 * rows may point to, so a field of a new type needs the alias extended first. A group is split
 * into several tables where a nested group, a handwritten element or a separate condition falls
 * between its fields, and the pieces have to be written in the order they stand here. Nested
 * groups such as adi, CIDE and encerrante have structs and tables of their own. Two tables are
 * templates, because the occurrence flag or the number format of their rows depends on the data.
 */
#pragma once

#include "nfe_engine/NFeCampos.h"
#include "nfe_engine/NFeProd.h"

namespace tarvio::nfe_engine::campos {

// The specific groups of prod: import declarations, export, traceability, vehicle, medicine,
// weapon and fuel.

using TCampoDI = TCampoGrupo<TDICollectionItem, QString, base::TDateTime, base::Currency,
                             TnfTipoViaTransp, TnfTipoIntermedio>;
using TCampoAdi = TCampoGrupo<TAdiCollectionItem, int, QString, base::Currency>;
using TCampoDetExport = TCampoGrupo<TdetExportCollectionItem, QString, base::Currency>;
using TCampoRastro = TCampoGrupo<TRastroCollectionItem, QString, base::Currency, base::TDateTime>;
using TCampoVeicProd = TCampoGrupo<TveicProd, int, QString, TnfTipoOperacao, TnfCondicaoVeiculo>;
using TCampoMed = TCampoGrupo<TmedCollectionItem, QString, base::Currency>;
using TCampoArma = TCampoGrupo<TarmaCollectionItem, QString, TnfTipoArma>;
using TCampoComb = TCampoGrupo<TComb, int, QString, base::Currency>;
using TCampoCIDE = TCampoGrupo<TCIDE, base::Currency>;
using TCampoEncerrante = TCampoGrupo<Tencerrante, int, base::Currency>;
using TCampoOrigComb = TCampoGrupo<TorigCombCollectionItem, int, base::Currency, TindImport>;

// DI, up to 100; the acquirer's CNPJ/CPF is written by hand before UFTerceiro.
inline constexpr TCampoDI kDIDeclaracao[] = {
    {u"I19", u"nDI", T::tcStr, 1, 15, kObr, &TDICollectionItem::nDi,
     u"Número do Documento de Importação"},
    {u"I20", u"dDI", T::tcDat, 10, 10, kObr, &TDICollectionItem::dDi, u"Data de registro da DI"},
    {u"I21", u"xLocDesemb", T::tcStr, 1, 60, kObr, &TDICollectionItem::xLocDesemb,
     u"Local de desembaraço"},
    {u"I22", u"UFDesemb", T::tcStr, 2, 2, kObr, &TDICollectionItem::UFDesemb,
     u"Sigla da UF onde ocorreu o desembaraço", ValidarUF},
    {u"I23", u"dDesemb", T::tcDat, 10, 10, kObr, &TDICollectionItem::dDesemb,
     u"Data do desembaraço aduaneiro"},
    {u"I23a", u"tpViaTransp", T::tcStr, 1, 2, kObr, &TDICollectionItem::tpViaTransp,
     u"Via de transporte internacional"},
};
// Required for sea transport.
template <int O>
inline constexpr TCampoDI kDIAFRMMDe[] = {
    {u"I23b", u"vAFRMM", T::tcDe2, 1, 15, O, &TDICollectionItem::vAFRMM, u"Valor da AFRMM"},
};
// A table of its own because vAFRMM, whose occurrence flag varies, comes between this field and
// tpViaTransp. Joining it to the declaration rows would put it ahead of vAFRMM and break the
// element order.
inline constexpr TCampoDI kDIIntermedio[] = {
    {u"I23c", u"tpIntermedio", T::tcStr, 1, 1, kObr, &TDICollectionItem::tpIntermedio,
     u"Forma de importação quanto a intermediação"},
};
// UFTerceiro may be absent, so it uses a different check from the required UFDesemb, which goes
// straight to ValidarUF. cExportador is required and shares this table, so the run is needed even
// for a declaration that has no acquirer. The adi entries follow it.
inline constexpr TCampoDI kDIAdquirente[] = {
    {u"I23e", u"UFTerceiro", T::tcStr, 2, 2, kOpc, &TDICollectionItem::UFTerceiro,
     u"Sigla da UF do adquirente", ufOpcionalValida},
    {u"I24", u"cExportador", T::tcStr, 1, 60, kObr, &TDICollectionItem::cExportador,
     u"Código do exportador"},
};
// adi, up to 999
inline constexpr TCampoAdi kAdi[] = {
    {u"I26", u"nAdicao", T::tcInt, 1, 3, kOpc, &TAdiCollectionItem::nAdicao, u"Número da Adição"},
    {u"I27", u"nSeqAdic", T::tcInt, 1, 5, kObr, &TAdiCollectionItem::nSeqAdi,
     u"Número sequencial do item dentro da Adição"},
    {u"I28", u"cFabricante", T::tcStr, 1, 60, kObr, &TAdiCollectionItem::cFabricante,
     u"Código do fabricante estrangeiro"},
    {u"I29", u"vDescDI", T::tcDe2, 1, 15, kOpc, &TAdiCollectionItem::vDescDI,
     u"Valor do desconto do item da DI"},
    {u"I29a", u"nDraw", T::tcStr, 1, 20, kOpc, &TAdiCollectionItem::nDraw,
     u"Número do ato concessório de Drawback"},
};

// detExport, up to 500; exportInd written with a registration or a key
inline constexpr TCampoDetExport kDetExport[] = {
    {u"I51", u"nDraw", T::tcStr, 1, 20, kOpc, &TdetExportCollectionItem::nDraw,
     u"Número do ato concessório de Drawback"},
};
// Separate from nDraw, which belongs to detExport itself and can be written without this nested
// group. The minimum of 0 for nRE keeps an empty registration within the size limits when the
// group is written because of a key alone. chNFe must have exactly 44 positions, the length of an
// NF-e access key, and takes the digits-only form; the empty braces before that form stand for no
// extra check. The exported quantity is required along with them.
inline constexpr TCampoDetExport kExportInd[] = {
    {u"I53", u"nRE", T::tcStr, 0, 12, kObr, &TdetExportCollectionItem::nRE,
     u"Número do Registro de Exportação"},
    {u"I54",
     u"chNFe",
     T::tcEsp,
     44,
     44,
     kObr,
     &TdetExportCollectionItem::chNFe,
     u"Chave de Acesso da NF-e recebida para exportação",
     {},
     TFormaCampo::Digitos},
    {u"I55", u"qExport", T::tcDe4, 0, 15, kObr, &TdetExportCollectionItem::qExport,
     u"Quantidade do item realmente exportado"},
};

// rastro, up to 500
inline constexpr TCampoRastro kRastro[] = {
    {u"I81", u"nLote", T::tcStr, 1, 20, kObr, &TRastroCollectionItem::nLote,
     u"Número do Lote do produto"},
    {u"I82", u"qLote", T::tcDe3, 0, 11, kObr, &TRastroCollectionItem::qLote,
     u"Quantidade de produto no Lote"},
    {u"I83", u"dFab", T::tcDat, 10, 10, kObr, &TRastroCollectionItem::dFab,
     u"Data de fabricação/ Produção"},
    {u"I84", u"dVal", T::tcDat, 10, 10, kObr, &TRastroCollectionItem::dVal, u"Data de validade"},
    {u"I85", u"cAgreg", T::tcStr, 1, 20, kOpc, &TRastroCollectionItem::cAgreg,
     u"Código de Agregação"},
};

// veicProd, written with a chassis
inline constexpr TCampoVeicProd kVeicProd[] = {
    {u"J02", u"tpOp", T::tcStr, 1, 1, kObr, &TveicProd::tpOP, u"Tipo da operação"},
    {u"J03", u"chassi", T::tcStr, 17, 17, kObr, &TveicProd::chassi, u"Chassi do veículo"},
    {u"J04", u"cCor", T::tcStr, 1, 4, kObr, &TveicProd::cCor, u"Cor"},
    {u"J05", u"xCor", T::tcStr, 1, 40, kObr, &TveicProd::xCor, u"Descrição da Cor"},
    {u"J06", u"pot", T::tcStr, 1, 4, kObr, &TveicProd::pot, u"Potência Motor (CV)"},
    {u"J07", u"cilin", T::tcStr, 1, 4, kObr, &TveicProd::Cilin, u"Cilindradas"},
    {u"J08", u"pesoL", T::tcStr, 0, 9, kObr, &TveicProd::pesoL, u"Peso Líquido"},
    {u"J09", u"pesoB", T::tcStr, 0, 9, kObr, &TveicProd::pesoB, u"Peso Bruto"},
    {u"J10", u"nSerie", T::tcStr, 0, 9, kObr, &TveicProd::nSerie, u"Serial (série)"},
    {u"J11", u"tpComb", T::tcStr, 1, 2, kObr, &TveicProd::tpComb, u"Tipo de combustível"},
    {u"J12", u"nMotor", T::tcStr, 0, 21, kObr, &TveicProd::nMotor, u"Número de Motor"},
    {u"J13", u"CMT", T::tcStr, 1, 9, kObr, &TveicProd::CMT, u"Capacidade Máxima de Tração"},
    {u"J14", u"dist", T::tcStr, 0, 4, kObr, &TveicProd::dist, u"Distância entre eixos"},
    {u"J16", u"anoMod", T::tcInt, 0, 4, kObr, &TveicProd::anoMod, u"Ano Modelo de Fabricação"},
    {u"J17", u"anoFab", T::tcInt, 0, 4, kObr, &TveicProd::anoFab, u"Ano de Fabricação"},
    {u"J18", u"tpPint", T::tcStr, 0, 1, kObr, &TveicProd::tpPint, u"Tipo de Pintura"},
    {u"J19", u"tpVeic", T::tcInt, 0, 2, kObr, &TveicProd::tpVeic, u"Tipo de Veículo"},
    {u"J20", u"espVeic", T::tcInt, 0, 1, kObr, &TveicProd::espVeic, u"Espécie de Veículo"},
    {u"J21", u"VIN", T::tcStr, 0, 1, kObr, &TveicProd::VIN, u"Condição do VIN"},
    {u"J22", u"condVeic", T::tcStr, 0, 1, kObr, &TveicProd::condVeic, u"Condição do Veículo"},
    {u"J23", u"cMod", T::tcStr, 0, 6, kObr, &TveicProd::cMod, u"Código Marca Modelo"},
    {u"J24", u"cCorDENATRAN", T::tcStr, 0, 2, kObr, &TveicProd::cCorDENATRAN, u"Código da Cor"},
    {u"J25", u"lota", T::tcInt, 1, 3, kObr, &TveicProd::lota, u"Capacidade máxima de lotação"},
    {u"J26", u"tpRest", T::tcInt, 1, 1, kObr, &TveicProd::tpRest, u"Restrição"},
};

// med; the ANVISA code is thirteen digits or ISENTO, checked by hand
inline constexpr TCampoMed kMedANVISA[] = {
    {u"K01a", u"cProdANVISA", T::tcStr, 6, 13, kObr, &TmedCollectionItem::cProdANVISA,
     u"Código de Produto da ANVISA"},
};
// Follows the ANVISA code, which has its own table because its size limits, 6 to 13, fit both
// ISENTO and thirteen digits but would also let a nine-character code through. xMotivoIsencao is
// merely optional here: no row can tie it to the value of another field, so a link between the
// reason and an exempt code has to be enforced outside the table. The price is required.
inline constexpr TCampoMed kMed[] = {
    {u"K01b", u"xMotivoIsencao", T::tcStr, 1, 255, kOpc, &TmedCollectionItem::xMotivoIsencao,
     u"Motivo da isenção da ANVISA"},
    {u"K06", u"vPMC", T::tcDe2, 0, 15, kObr, &TmedCollectionItem::vPMC, u"Preço máximo consumidor"},
};

// arma, up to 500
inline constexpr TCampoArma kArma[] = {
    {u"L02", u"tpArma", T::tcStr, 1, 1, kObr, &TarmaCollectionItem::tpArma,
     u"Indicador do tipo de arma de fogo"},
    {u"L03", u"nSerie", T::tcStr, 1, 15, kObr, &TarmaCollectionItem::nSerie,
     u"Número de série da arma"},
    {u"L04", u"nCano", T::tcStr, 1, 15, kObr, &TarmaCollectionItem::nCano,
     u"Número de série do cano"},
    {u"L05", u"descr", T::tcStr, 1, 256, kObr, &TarmaCollectionItem::descr,
     u"Descrição completa da arma"},
};

// comb, written with an ANP code
inline constexpr TCampoComb kCombProduto[] = {
    {u"LA02", u"cProdANP", T::tcInt, 9, 9, kObr, &TComb::cProdANP, u"Código de produto da ANP"},
    {u"LA03", u"descANP", T::tcStr, 2, 95, kObr, &TComb::descANP,
     u"Descrição do produto conforme ANP"},
};
// For LPG (ANP 210203001): each share with four places, a share of exactly 100 in the short
// optional form; then the starting value.
inline constexpr int kANPGLP = 210203001;
// The type and the flag are template arguments, so each combination is a separate constant table
// with the same IDs, tags and members. One instance applies its arguments to the three rows alike.
// When pGLP is 100 and both gas shares are 0, the pGLP row therefore comes from the short optional
// instance and the other two from the four-place one. The width shows why 100 is special: with
// four places 60 becomes 60.0000, seven characters and just the maximum of 7, while 100 becomes
// 100.0000, which has eight.
template <TnfTipoCampo Tipo, int O>
inline constexpr TCampoComb kCombGLPDe[] = {
    {u"LA03a", u"pGLP", Tipo, 1, 7, O, &TComb::pGLP, u"Percentual do GLP derivado do petróleo"},
    {u"LA03b", u"pGNn", Tipo, 1, 7, O, &TComb::pGNn, u"Percentual de Gás Natural Nacional"},
    {u"LA03c", u"pGNi", Tipo, 1, 7, O, &TComb::pGNi, u"Percentual de Gás Natural Importado"},
};
// Belongs to the same LPG case as the shares but stays out of their template, because its two
// decimal places and its required flag do not change with the size of a share.
inline constexpr TCampoComb kCombPartida[] = {
    {u"LA03d", u"vPart", T::tcDe2, 1, 15, kObr, &TComb::vPart, u"Valor de partida"},
};
// Each written once set.
inline constexpr TCampoComb kCombCODIF[] = {
    {u"LA04", u"CODIF", T::tcEsp, 0, 21, kObr, &TComb::CODIF,
     u"Código de autorização / registro do CODIF"},
};
// Required here means required once the table is used. The choice to leave the quantity out is
// made before the row is reached, and so it needs a table apart from CODIF, which may be set
// without it.
inline constexpr TCampoComb kCombTemperatura[] = {
    {u"LA05", u"qTemp", T::tcDe4, 1, 16, kObr, &TComb::qTemp,
     u"Quantidade de combustível faturada à temperatura ambiente"},
};
// The tag and the member differ in case, UFCons against UFcons. XML names are case-sensitive, so
// the tag must keep its spelling even if the member is renamed. ValidarUF is the strict check,
// which suits a row used only when a state is present.
inline constexpr TCampoComb kCombConsumo[] = {
    {u"LA06", u"UFCons", T::tcStr, 2, 2, kObr, &TComb::UFcons, u"Sigla da UF de consumo",
     ValidarUF},
};
// CIDE, written when any of its amounts is positive
inline constexpr TCampoCIDE kCIDE[] = {
    {u"LA08", u"qBCProd", T::tcDe4, 1, 16, kObr, &TCIDE::qBCProd, u"BC da CIDE"},
    {u"LA09", u"vAliqProd", T::tcDe4, 1, 15, kObr, &TCIDE::vAliqProd, u"Valor da alíquota da CIDE"},
    {u"LA10", u"vCIDE", T::tcDe2, 1, 15, kObr, &TCIDE::vCIDE, u"Valor da CIDE"},
};
// encerrante, written with a nozzle
inline constexpr TCampoEncerrante kEncerrante[] = {
    {u"LA12", u"nBico", T::tcInt, 1, 3, kObr, &Tencerrante::nBico,
     u"Número de identificação do bico"},
    {u"LA13", u"nBomba", T::tcInt, 1, 3, kOpc, &Tencerrante::nBomba,
     u"Número de identificação da bomba"},
    {u"LA14", u"nTanque", T::tcInt, 1, 3, kObr, &Tencerrante::nTanque,
     u"Número de identificação do tanque"},
    {u"LA15", u"vEncIni", T::tcDe3, 1, 15, kObr, &Tencerrante::vEncIni,
     u"Valor do Encerrante no início do abastecimento"},
    {u"LA16", u"vEncFin", T::tcDe3, 1, 15, kObr, &Tencerrante::vEncFin,
     u"Valor do Encerrante no final do abastecimento"},
};
// Uses the same struct as the first fuel rows but cannot join them, since the CIDE and encerrante
// groups come between. Unlike the single-field fuel tables above, it marks its field optional in
// the row itself.
inline constexpr TCampoComb kCombBiodiesel[] = {
    {u"LA17", u"pBio", T::tcDe4, 1, 7, kOpc, &TComb::pBio,
     u"Percentual do índice de mistura do Biodiesel"},
};
// origComb, up to 30
inline constexpr TCampoOrigComb kOrigComb[] = {
    {u"LA19", u"indImport", T::tcStr, 1, 1, kObr, &TorigCombCollectionItem::indImport,
     u"Indicador de importação"},
    {u"LA20", u"cUFOrig", T::tcInt, 2, 2, kObr, &TorigCombCollectionItem::cUFOrig,
     u"Código da UF de origem"},
    {u"LA21", u"pOrig", T::tcDe4, 1, 7, kObr, &TorigCombCollectionItem::pOrig,
     u"Percentual originário para a UF"},
};

} // namespace tarvio::nfe_engine::campos
