/*
 * Describes the DANFE form as constant tables that the drawing code walks through, so boxes can be
 * moved or resized without touching that code. Boxes are grouped into rows, rows with a height in
 * millimetres into sections, and the sections are exported at the end along with the item columns.
 * Box widths are weights relative to their row. The weights of each row add up to 200, which keeps
 * the vertical lines of neighbouring rows aligned where their partial sums agree. Row heights also
 * decide how many items fit on a page.
 */
#include "nfe_engine/danfe/LayoutDanfe.h"

namespace tarvio::nfe_engine::danfe::layout {

namespace {

using enum Campo;
constexpr Qt::Alignment kDireita = Qt::AlignRight;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter;
constexpr Fonte kNegrito = Fonte::HelveticaNegrito;
constexpr Fonte kNormal = Fonte::Helvetica;

// Caption, field, width share [, alignment, font, character height, lines, content].
const Quadro kCanhoto1[] = {
    {u"", Recebemos, 160, Qt::AlignLeft, kNormal, 1.9, Linhas::Varias},
    {u"NF-e", Numero, 40, kCentro, kNegrito, 3},
};
// Nenhum leaves the box empty below its caption, as space for the receiver to write in by hand.
const Quadro kCanhoto2[] = {
    {u"DATA DE RECEBIMENTO", Nenhum, 40},
    {u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", Nenhum, 120},
    {u"", Serie, 40, kCentro, kNegrito, 3},
};
const Linha kLinhasCanhoto[] = {{9, kCanhoto1}, {8, kCanhoto2}};

// The last entry of each box selects a special drawing method. The middle one prints its own fixed
// texts, so its field and font settings have no effect, while its width does.
const Quadro kCabecalho1[] = {
    {u"IDENTIFICAÇÃO DO EMITENTE", EmitenteNome, 80, Qt::AlignLeft, kNegrito, 3.2, Linhas::Varias,
     Conteudo::Emitente},
    {u"", Numero, 32, kCentro, kNegrito, kAlturaValor, Linhas::Uma, Conteudo::IdentificacaoDanfe},
    {u"CHAVE DE ACESSO", Chave, 88, kCentro, kNegrito, 2.6, Linhas::Uma, Conteudo::ChaveDeAcesso},
};
// 112 equals the 80 + 32 of the row above, so the protocol box starts exactly below the access
// key.
const Quadro kCabecalho2[] = {
    {u"NATUREZA DA OPERAÇÃO", NaturezaOperacao, 112},
    {u"PROTOCOLO DE AUTORIZAÇÃO DE USO", Protocolo, 88, kCentro},
};
const Quadro kCabecalho3[] = {
    {u"INSCRIÇÃO ESTADUAL", EmitenteIE, 66},
    {u"INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT.", EmitenteIEST, 66},
    {u"CNPJ / CPF", EmitenteCNPJ, 68},
};
// The first row needs its 32 mm for the barcode and the DANFE identification, which are placed at
// fixed offsets. These 46 mm are repeated on every page, so a higher header costs item rows on
// each of them.
const Linha kLinhasCabecalho[] = {{32, kCabecalho1}, {7, kCabecalho2}, {7, kCabecalho3}};

const Quadro kDestinatario1[] = {
    {u"NOME / RAZÃO SOCIAL", DestNome, 120},
    {u"CNPJ / CPF", DestCNPJ, 45, kCentro},
    {u"DATA DA EMISSÃO", DataEmissao, 35, kCentro},
};
const Quadro kDestinatario2[] = {
    {u"ENDEREÇO", DestEndereco, 95},
    {u"BAIRRO / DISTRITO", DestBairro, 45},
    {u"CEP", DestCEP, 25, kCentro},
    {u"DATA DA SAÍDA / ENTRADA", DataSaida, 35, kCentro},
};
const Quadro kDestinatario3[] = {
    {u"MUNICÍPIO", DestMunicipio, 75},
    {u"FONE / FAX", DestFone, 35, kCentro},
    {u"UF", DestUF, 10, kCentro},
    {u"INSCRIÇÃO ESTADUAL", DestIE, 45, kCentro},
    {u"HORA DA SAÍDA", HoraSaida, 35, kCentro},
};
// In all three rows the boxes before the last add up to 165, so emission date, departure date and
// departure time form one column.
const Linha kLinhasDestinatario[] = {{7, kDestinatario1}, {7, kDestinatario2}, {7, kDestinatario3}};

// No caption here, as the section title already names the content. Long lists of instalments wrap
// inside the box.
const Quadro kFatura[] = {{u"", Duplicatas, 200, Qt::AlignLeft, kNormal, 2.2, Linhas::Varias}};
const Linha kLinhasFatura[] = {{7, kFatura}};

const Quadro kImposto1[] = {
    {u"BASE DE CÁLC. DO ICMS", vBC, 25, kDireita},
    {u"VALOR DO ICMS", vICMS, 25, kDireita},
    {u"BASE DE CÁLC. ICMS S.T.", vBCST, 25, kDireita},
    {u"VALOR DO ICMS SUBST.", vST, 25, kDireita},
    {u"V. IMP. IMPORTAÇÃO", vII, 25, kDireita},
    {u"V. ICMS UF REMET.", vICMSUFRemet, 25, kDireita},
    {u"V. FCP UF DEST.", vFCPUFDest, 25, kDireita},
    {u"V. TOTAL PRODUTOS", vProd, 25, kDireita, kNegrito},
};
// Eight boxes of 25, like the row above, so the amounts stand in columns.
const Quadro kImposto2[] = {
    {u"VALOR DO FRETE", vFrete, 25, kDireita},  {u"VALOR DO SEGURO", vSeg, 25, kDireita},
    {u"DESCONTO", vDesc, 25, kDireita},         {u"OUTRAS DESPESAS", vOutro, 25, kDireita},
    {u"VALOR TOTAL IPI", vIPI, 25, kDireita},   {u"V. ICMS UF DEST.", vICMSUFDest, 25, kDireita},
    {u"V. TOT. TRIB.", vTotTrib, 25, kDireita}, {u"V. TOTAL DA NOTA", vNF, 25, kDireita, kNegrito},
};
const Linha kLinhasImposto[] = {{7, kImposto1}, {7, kImposto2}};

// The freight text is longer than a code, hence the smaller characters. The first two boxes add up
// to 98, the width of the address box in the next row.
const Quadro kTransporte1[] = {
    {u"NOME / RAZÃO SOCIAL", TranspNome, 62},
    {u"FRETE POR CONTA", ModFrete, 36, Qt::AlignLeft, kNormal, 2.2},
    {u"CÓDIGO ANTT", RNTC, 22, kCentro},
    {u"PLACA DO VEÍCULO", Placa, 25, kCentro},
    {u"UF", PlacaUF, 10, kCentro},
    {u"CNPJ / CPF", TranspCNPJ, 45, kCentro},
};
const Quadro kTransporte2[] = {
    {u"ENDEREÇO", TranspEndereco, 98},
    {u"MUNICÍPIO", TranspMunicipio, 47},
    {u"UF", TranspUF, 10, kCentro},
    {u"INSCRIÇÃO ESTADUAL", TranspIE, 45, kCentro},
};
// The fractional 27.5 lets the two weights share the 55 that remain after 25 + 3 x 40.
const Quadro kTransporte3[] = {
    {u"QUANTIDADE", VolQuantidade, 25, kDireita},
    {u"ESPÉCIE", VolEspecie, 40},
    {u"MARCA", VolMarca, 40},
    {u"NUMERAÇÃO", VolNumeracao, 40},
    {u"PESO BRUTO", PesoBruto, 27.5, kDireita},
    {u"PESO LÍQUIDO", PesoLiquido, 27.5, kDireita},
};
const Linha kLinhasTransporte[] = {{7, kTransporte1}, {7, kTransporte2}, {7, kTransporte3}};

const Quadro kAdicionais[] = {
    {u"INFORMAÇÕES COMPLEMENTARES", InfComplementares, 130, Qt::AlignLeft, kNormal, 2,
     Linhas::Varias},
    {u"RESERVADO AO FISCO", ReservadoFisco, 70, Qt::AlignLeft, kNormal, 2, Linhas::Varias},
};
// This height is taken from the item table on the first page, so a higher box means fewer rows
// there.
const Linha kLinhasAdicionais[] = {{30, kAdicionais}};

// The order here is the order on the page. paginar adds up the same list, so a section added or
// removed changes the first page's item capacity by itself.
const Secao kSecoes[] = {
    {u"DESTINATÁRIO / REMETENTE", kLinhasDestinatario},
    {u"FATURA / DUPLICATAS", kLinhasFatura},
    {u"CÁLCULO DO IMPOSTO", kLinhasImposto},
    {u"TRANSPORTADOR / VOLUMES TRANSPORTADOS", kLinhasTransporte},
};

// Title, column, width share [, alignment]. "O/CST" reads "O/CSOSN" under the simplified regime.
const Coluna kColunas[] = {
    {u"CÓDIGO", ColunaItem::Codigo, 14, Qt::AlignLeft},
    {u"DESCRIÇÃO DO PRODUTO / SERVIÇO", ColunaItem::Descricao, 46, Qt::AlignLeft},
    {u"NCM/SH", ColunaItem::NCM, 11, kCentro},
    {u"O/CST", ColunaItem::CST, 8, kCentro},
    {u"CFOP", ColunaItem::CFOP, 7, kCentro},
    {u"UN", ColunaItem::Unidade, 7, kCentro},
    {u"QUANT.", ColunaItem::Quantidade, 13},
    {u"VALOR UNIT.", ColunaItem::ValorUnitario, 14},
    {u"VALOR TOTAL", ColunaItem::ValorTotal, 14},
    {u"VALOR DESC.", ColunaItem::Desconto, 11},
    {u"B.CÁLC ICMS", ColunaItem::BaseICMS, 12},
    {u"VALOR ICMS", ColunaItem::ValorICMS, 11},
    {u"VALOR IPI", ColunaItem::ValorIPI, 11},
    {u"ALÍQ. ICMS", ColunaItem::AliquotaICMS, 9},
    {u"ALÍQ. IPI", ColunaItem::AliquotaIPI, 9},
};

} // namespace

// An empty title means that no title band is drawn or counted, for the slip as well as for the
// header.
const Secao kCanhoto{u"", kLinhasCanhoto};
const Secao kCabecalho{u"", kLinhasCabecalho};
// A view of the table above, which lives as long as the program.
const std::span<const Secao> kQuadrosPrimeiraPagina = kSecoes;
// Kept out of the list of first-page boxes, because it is placed at the foot of the page, below
// the items.
const Secao kDadosAdicionais{u"DADOS ADICIONAIS", kLinhasAdicionais};
const std::span<const Coluna> kColunasItens = kColunas;

} // namespace tarvio::nfe_engine::danfe::layout
