/*
 * Holds the drawing tables of the page's two bands, the payer's receipt and the compensation form.
 * Each band has captions, value boxes and rules, which the Banda constants at the end tie together
 * with a height and a logo box. A value box names a Campo instead of holding text, so both bands
 * can show the same computed value at different places. Rows are positional aggregates: fields
 * left off the end take the defaults of their struct, and a few rows carry a visibility condition
 * for the CIP field or the bank's guidance.
 */
#include "boleto/engine/pdf/LayoutPadrao.h"

namespace tarvio::boleto::layout {

namespace {

using enum Campo;
// Left is already the default alignment, but a row must spell it out whenever it sets a later
// field such as the font, the line mode or the visibility.
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft;
constexpr Qt::Alignment kDireita = Qt::AlignRight;
constexpr Qt::Alignment kCentro = Qt::AlignHCenter;
// Only the bold face and plain Helvetica get short names; the instruction boxes name Courier
// directly.
constexpr Fonte kNegrito = Fonte::HelveticaNegrito;
constexpr Fonte kNormal = Fonte::Helvetica;

// Boxes that hold no value on this system's boletos (quantity, value, discount, interest,
// amount charged, write-off code) draw nothing and are left out of the tables.

// Caption, x, y [, height, width, alignment, visibility].
const Legenda kLegendasRecibo[] = {
    {u"Recibo do Pagador", 289, 19, 16, 465, kDireita},
    {u"Local de Pagamento", 4, 45},
    {u"Vencimento", 574, 50},
    {u"Beneficiário", 4, 73},
    {u"Agência / Código Beneficiário", 574, 74},
    {u"Data do Documento", 4, 107},
    {u"Numero do Documento", 127, 107},
    {u"Especie Doc.", 252, 107},
    {u"Aceite", 322, 106},
    {u"Data do Processamento", 399, 107},
    {u"Nosso Número", 574, 106},
    {u"Uso do Banco", 4, 131},
    {u"Carteira", 127, 131},
    {u"Especie", 188, 131},
    {u"Quantidade", 252, 131},
    {u"Valor", 399, 135},
    {u"( = ) Valor do Documento", 574, 133},
    {u"Instruções (Texto de responsabilidade do beneficiário.)", 4, 161},
    {u"( - ) Desconto", 573, 162},
    {u"( - ) Outras Deducoes / Abatimento", 575, 187},
    {u"( + ) Mora / Multa / Juros", 574, 212},
    {u"( + ) Outros Acrescimos", 575, 240},
    {u"( = ) Valor Cobrado", 575, 264},
    {u"Pagador:", 3, 285, 11},
    {u"CPF / CNPJ", 573, 292},
    {u"Beneficiário", 3, 321, 11},
    {u"Final:", 3, 335, 11},
    {u"Código de Baixa", 574, 323},
    {u"Autenticação Mecânica", 660, 351},
};

// Field, box (x, y, width, height), character height [, alignment, font, lines, visibility].
const CaixaValor kValoresRecibo[] = {
    {NumeroBanco, {184, 12, 102, 29}, 30, kCentro, kNegrito},
    {LocalPagamento, {9, 54, 557, 12}, 9},
    {Vencimento, {575, 57, 172, 13}, 12, kDireita, kNegrito},
    {Beneficiario, {49, 72, 519, 14}, 9},
    {EnderecoBeneficiario, {51, 83, 503, 22}, 9, kEsquerda, kNormal, Linhas::Varias},
    {CodigoCedente, {575, 87, 172, 14}, 12, kDireita},
    {DataDocumento, {4, 116, 120, 14}, 12, kCentro},
    {NumeroDocumento, {127, 117, 122, 13}, 12, kCentro},
    {EspecieDoc, {252, 117, 68, 13}, 12, kCentro},
    {Aceite, {322, 117, 66, 13}, 12, kCentro},
    {DataProcessamento, {399, 116, 124, 14}, 12, kCentro},
    {NossoNumero, {575, 115, 172, 15}, 12, kDireita},
    {UsoBanco, {4, 141, 120, 12}, 12, kCentro},
    {Carteira, {127, 140, 58, 13}, 12, kCentro},
    {EspecieMoeda, {190, 141, 58, 14}, 12, kCentro},
    {ValorDocumento, {575, 144, 172, 13}, 12, kDireita, kNegrito},
    {Instrucoes, {4, 171, 560, 96}, 9, kEsquerda, Fonte::Courier, Linhas::Varias},
    {Pagador, {53, 285, 514, 13}, 11},
    {EnderecoPagador, {52, 297, 513, 23}, 9, kEsquerda, kNormal, Linhas::Varias},
    {InscricaoPagador, {574, 304, 181, 14}, 12},
    {BeneficiarioFinal, {72, 321, 495, 12}, 11},
    {EnderecoBeneficiarioFinal, {42, 335, 526, 14}, 9},
    {OrientacoesBanco, {3, 351, 480, 50}, 8, kCentro, kNormal, Linhas::Varias},
    {SoftwareHouse, {3, 392, 209, 10}, 8},
};

// Rules (x1, y1, x2, y2): full-width and right-column horizontals, then the verticals.
const Regua kReguasRecibo[] = {
    {{0, 44.5, 763, 44.5}},     {{0, 71.5, 763, 71.5}},
    {{0, 105.5, 763, 105.5}},   {{0, 130.5, 763, 130.5}},
    {{0, 160.5, 763, 160.5}},   {{0, 284.5, 763, 284.5}},
    {{0, 350, 763, 350}},       {{570, 186.5, 763, 186.5}},
    {{570, 211.5, 763, 211.5}}, {{570, 237.5, 763, 237.5}},
    {{570, 261.5, 763, 261.5}}, {{181.5, 8, 181.5, 44}},
    {{287.5, 8, 287.5, 44}},    {{570.5, 44, 570.5, 285}},
    {{125.5, 105, 125.5, 162}}, {{249.5, 105, 249.5, 162}},
    {{395.5, 105, 395.5, 162}}, {{320.5, 107, 320.5, 132}},
    {{187.5, 131, 187.5, 160}}, {{487, 349, 487, 405}, Visivel::ComOrientacoes},
};

// Coordinates start again from the form's own top-left corner. The distance to the matching
// receipt row is not constant: "Vencimento" moves from 50 to 59 but "Nosso Número" from 106 to
// 117, so a row moved in one band has to be placed by eye in the other. The CIP row repeats the
// defaults 8, 0 and left just to reach its visibility.
const Legenda kLegendasFicha[] = {
    {u"Local de Pagamento", 4, 54},
    {u"Vencimento", 574, 59},
    {u"Beneficiário", 4, 83},
    {u"Agência / Código Beneficiário", 574, 85},
    {u"Data do Documento", 4, 117},
    {u"Número do Documento", 131, 117},
    {u"Espécie Doc.", 256, 117},
    {u"Aceite", 329, 116},
    {u"Data do Processamento", 403, 116},
    {u"Nosso Número", 574, 117},
    {u"Uso do Banco", 4, 142},
    {u"CIP", 99, 142, 8, 0, kEsquerda, Visivel::ComCIP},
    {u"Carteira", 131, 142},
    {u"Espécie Moeda", 194, 142},
    {u"Quantidade", 256, 142},
    {u"Valor", 403, 148},
    {u"( = ) Valor do Documento", 574, 144},
    {u"Instruções (Texto de responsabilidade do beneficiário.)", 4, 174},
    {u"( - ) Desconto", 574, 175},
    {u"( - ) Outras Deducoes / Abatimento", 574, 193},
    {u"( + ) Mora / Multa / Juros", 574, 218},
    {u"( + ) Outros Acrescimos", 574, 242},
    {u"( = ) Valor Cobrado", 574, 267},
    {u"Pagador", 3, 290, 9},
    {u"CPF / CNPJ", 573, 293},
    {u"Beneficiário", 3, 319, 9},
    {u"Final:", 3, 330, 9},
    {u"Código de Baixa", 573, 319},
    {u"Autenticação Mecânica - Ficha de Compensação", 577, 351},
};

// Only the form has the digitable line, while the bank's guidance and the software house appear
// only on the receipt. The box for UsoBanco ends at x = 88, short of the CIP divider at 96.5, so
// it fits whether or not the CIP cell is shown. The right-column boxes end at 746, inside the
// rules' end at 763.
const CaixaValor kValoresFicha[] = {
    {NumeroBanco, {186, 18, 80, 31}, 30, kCentro, kNegrito},
    {LinhaDigitavel, {270, 30, 488, 19}, 17},
    {LocalPagamento, {4, 64, 552, 12}, 9},
    {Vencimento, {574, 67, 172, 13}, 12, kDireita, kNegrito},
    {Beneficiario, {48, 82, 518, 13}, 9},
    {EnderecoBeneficiario, {50, 93, 504, 22}, 9, kEsquerda, kNormal, Linhas::Varias},
    {CodigoCedente, {574, 97, 172, 14}, 12, kDireita},
    {DataDocumento, {4, 125, 124, 14}, 12, kCentro},
    {NumeroDocumento, {131, 125, 122, 14}, 12, kCentro},
    {EspecieDoc, {256, 125, 68, 13}, 12, kCentro},
    {Aceite, {329, 125, 66, 14}, 12, kCentro},
    {DataProcessamento, {403, 125, 124, 13}, 12, kCentro},
    {NossoNumero, {574, 126, 172, 14}, 12, kDireita},
    {UsoBanco, {4, 152, 84, 13}, 12, kCentro},
    {CIP, {99, 152, 26, 13}, 12, kCentro, kNormal, Linhas::Uma, Visivel::ComCIP},
    {Carteira, {131, 153, 58, 15}, 12, kCentro},
    {EspecieMoeda, {194, 154, 58, 14}, 12, kCentro},
    {ValorDocumento, {574, 155, 172, 14}, 12, kDireita, kNegrito},
    {Instrucoes, {3, 184, 454, 95}, 9, kEsquerda, Fonte::Courier, Linhas::Varias},
    {Pagador, {53, 289, 514, 13}, 9},
    {EnderecoPagador, {53, 298, 511, 21}, 9, kEsquerda, kNormal, Linhas::Varias},
    {InscricaoPagador, {573, 302, 187, 16}, 12},
    {BeneficiarioFinal, {72, 320, 495, 13}, 9},
    {EnderecoBeneficiarioFinal, {33, 330, 532, 15}, 9},
};

// A rule of width 1 centred on a half unit covers exactly one unit: 81.5 fills 81 to 82. Verticals
// run slightly past the horizontals they meet, as 115 to 174 does between 115.5 and 173.5, so the
// corners close. The short horizontals start at 570, which divides the right column and leaves the
// instruction area whole. Without CIP its divider goes too, and the first cell reaches 129.5.
const Regua kReguasFicha[] = {
    {{0, 53, 763, 53}},         {{0, 81.5, 763, 81.5}},
    {{0, 115.5, 763, 115.5}},   {{0, 141.5, 763, 141.5}},
    {{0, 173.5, 763, 173.5}},   {{0, 288.5, 763, 288.5}},
    {{0, 346.5, 763, 346.5}},   {{570, 192.5, 763, 192.5}},
    {{570, 216.5, 763, 216.5}}, {{570, 240.5, 763, 240.5}},
    {{570, 265.5, 763, 265.5}}, {{184.5, 15, 184.5, 52}},
    {{266.5, 16, 266.5, 52}},   {{570.5, 49, 570.5, 288}},
    {{129.5, 115, 129.5, 174}}, {{253.5, 115, 253.5, 174}},
    {{399.5, 115, 399.5, 174}}, {{326.5, 116, 326.5, 141}},
    {{191.5, 140, 191.5, 173}}, {{96.5, 142, 96.5, 173}, Visivel::ComCIP},
};

} // namespace

// The spans refer to the arrays above without copying them and take their lengths from them, so a
// new row needs no count changed. The extern declaration in the header gives these constants
// external linkage, which a const at namespace scope would otherwise lack. The height of 425
// leaves room for the cut line at 408, and the logo box ends at x = 180, just before the vertical
// at 181.5.
const Banda kReciboPagador{425, {1, 3, 179, 38}, kLegendasRecibo, kValoresRecibo, kReguasRecibo};
// Placed right below the receipt, the form spans 425 to 838 on the page, within its height of
// 1123. Its own 413 units hold the barcode box, which ends at 350 + 58 = 408.
const Banda kFichaCompensacao{413, {4, 11, 179, 38}, kLegendasFicha, kValoresFicha, kReguasFicha};

} // namespace tarvio::boleto::layout
