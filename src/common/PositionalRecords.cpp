/*
 * Builds the "|"-joined records from which other units read values by position number. Each layout
 * is a table of column names whose order is the record's numbering; buildRecord walks the tables
 * it is given, asks the caller's function for each named column and joins the results. The caller
 * uses hasLongProfileForm to decide whether the retry settings follow the company profile.
 * Inserting or removing an entry shifts every later position, so readers that use fixed numbers,
 * such as 86 for the SSL digit, would pick up another column.
 */
#include "common/PositionalRecords.h"

#include <array>

namespace tarvio::comum {

namespace {

// A default view is empty, which makes buildRecord write an empty text without calling valueOf, so
// no column needs to exist for such a position.
constexpr QStringView kVazio;

// Positions 21 to 24 and 27 to 30 are empty in every record; 71 and 77 to 80 stand for ERP
// columns that nothing here reads, so they are written empty. The passwords are never copied into
// a text that every unit can read: position 72 (the municipal web service's, which nothing here
// uses) and 88 (the certificate's, which Comum holds scrambled apart from this record) stay empty.
// clang-format off
constexpr std::array<QStringView, 95> kPerfilEmpresa = {
  u"CodEmpresa", u"RazaoSocial", u"NomeFantasia", u"CNPJ", u"InscEstadual",                // 1-5
  u"InscMunicipal", u"CNAE", u"UF", u"CodUF", u"Municipio",                                 // 6-10
  u"CodMunicipio", u"Endereco", u"Numero", u"Complemento", u"Bairro",                       // 11-15
  u"Cep", u"DDD", u"Fone", u"DDD1", u"Fone1",                                               // 16-20
  kVazio, kVazio, kVazio, kVazio, u"CaminhoLogoDanfe",                                      // 21-25
  u"CaminhoLogoOrcPed", kVazio, kVazio, kVazio, kVazio,                                     // 26-30
  u"Padrao", u"SerieNFe", u"AmbienteNFe", u"VersaoNFe", u"AliquotaPIS",                     // 31-35
  u"AliquotaCofins", u"AliquotaPISEnt", u"AliquotaCofinsEnt", u"AliquotaIRPJ",
  u"AliquotaCSLL",                                                                          // 36-40
  u"RegimeTributario", u"TipoEmpresa", u"AliquotaCredSN", u"ListaServicos",
  u"CodTribISSQN",                                                                          // 41-45
  u"TributarPISCofinsST", u"ExibirCSTIPI", u"ExibirCSTPISCOFINS", u"CSTPISCOFINS",
  u"TipoDanfe",                                                                             // 46-50
  u"ExpandirLogoMarca", u"SelecionarCFOP", u"QtdeCaracCodProduto", u"QtdeCasasDecVLUNIT",
  u"QtdeCasasDecQTDE",                                                                      // 51-55
  u"SerieRPS", u"NumeroRPS", u"AmbienteNFSe", u"ISSRetidoTomador", u"CodServico",           // 56-60
  u"AliquotaCodServNFSe", u"CalcularDeducao", u"AliquotaPISNFSe", u"AliquotaCofinsNFSe",
  u"AliquotaIRNFSe",                                                                        // 61-65
  u"AliquotaCSLLNFSe", u"AliquotaINSSNFSe", u"Solucao", u"RegimeEspecialTributacao",
  u"CodTributacaoMun",                                                                      // 66-70
  kVazio, kVazio, u"UsuarioWSPref", u"CaminhoLogoPref", u"NomePref",                        // 71-75
  u"CaminhoSchemasPref", kVazio, kVazio, kVazio, kVazio,                                    // 76-80
  u"AjusteTimeZone", u"TributarDifalSimples", u"AliquotaPISISSQN", u"AliquotaCOFINSISSQN",
  u"AliquotaISS",                                                                           // 81-85
  u"SegurancaSSL", u"CertificadoDigital", kVazio, u"NumSerieCert", u"DataCert",             // 86-90
  u"SepararMensal", u"TMFDemaisCamposDanfe", u"TMFEnderecoDanfe",
  u"TMFInfComplementaresDanfe", u"TMFRazaoSocialDanfe",                                     // 91-95
};

// These become positions 96 to 98 only because they are joined straight after the 95 entries of
// kPerfilEmpresa. When they are left out, ConfiguraGeralMotorNFe finds empty fields there and
// falls back to 1000, 5 and 5000.
constexpr std::array<QStringView, 3> kTentativas = {
  u"IntervaloTentativas", u"Tentativas", u"TimeOut",                                        // 96-98
};

// Positions 8, 11, 12 and 18 are written empty. The array sizes here are fixed by hand: an entry
// too many does not compile, but one too few leaves an empty view at the end, which silently
// becomes one more empty position.
constexpr std::array<QStringView, 30> kCustomizacao = {
  u"ExibirModulos", u"UsarDecimalIPI", u"PermEstNegativo", u"VenctoFaturas",
  u"VenctoBoletos",                                                                         // 1-5
  u"ImprimirOSGravar", u"FormatoImp", kVazio, u"AjustarNumNFAuto", u"GuardarXML",           // 6-10
  kVazio, kVazio, u"FormatoLeiautePDOSVL", u"CalcReducaoICMS", u"VendasImpCol_1",           // 11-15
  u"ExibirTotReceitas", u"ExibirPrecos", kVazio, u"ExibirVendedor",
  u"RepeteItemReutilItem",                                                                  // 16-20
  u"AliqICMSOrigFCPDest", u"ExibirFoneTranspDA", u"ContadorIndepPedOS",
  u"QtdeCasasDecQTDE_PDOS", u"QtdeCasasDecVLUNIT_PDOS",                                     // 21-25
  u"QtdeCasasDecVLTOT_PDOS", u"TituloOrcamento", u"TituloPedido", u"TituloVale",
  u"GerarNFAposPedido",                                                                     // 26-30
};
// clang-format on

const QString kSeparador = QStringLiteral("|");

} // namespace

// The three functions return views of constant arrays with static storage, so the result stays
// valid for the whole run and nothing is copied.
RecordLayout companyProfileLayout() { return kPerfilEmpresa; }
RecordLayout retrySettingsLayout() { return kTentativas; }
RecordLayout customisationLayout() { return kCustomizacao; }

bool hasLongProfileForm(const QStringList &cadEmpresasColumns) {
  // The search starts at index 1, so a match in the first column does not count, and a list of no
  // or one column gives the short form.
  for (qsizetype i = 1; i < cadEmpresasColumns.size(); ++i)
    if (cadEmpresasColumns[i].compare(u"TMFDemaisCamposDanfe", Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QString buildRecord(std::initializer_list<RecordLayout> parts,
                    const std::function<QString(const QString &column)> &valueOf, RecordEnd end) {
  // All parts go into one list, so numbering runs on across them and the order of `parts` decides
  // the positions.
  QStringList valores;
  for (const RecordLayout part : parts)
    for (const QStringView coluna : part)
      valores.append(coluna.isEmpty() ? QString() : valueOf(coluna.toString()));
  // Empty values keep their place: "A", "" and "C" become "A||C", and C is still field 3. Values
  // are joined as they are, so the numbering holds as long as none contains "|" or a line break.
  QString registro = valores.join(kSeparador);
  // The closing separator adds no field when the record is read back, since DividirCampos ignores
  // a break at the very end: "A||" splits into "A" and "". The long form thus has 98 separators
  // for its 98 positions.
  if (end == RecordEnd::ClosingSeparator)
    registro += kSeparador;
  return registro;
}

} // namespace tarvio::comum
