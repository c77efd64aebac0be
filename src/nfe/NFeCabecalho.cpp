/*
 * Reads a sale's items into memory and fills the identification and issuer groups of its NF-e.
 * prepararItens walks the KOLT memory table and leaves its rows in v.itens; preencherIde looks for
 * the nature of the operation through those items, so it has to run afterwards. All the functions
 * share the VendaNFe passed in, and the two filling functions write straight into v.nfe. A blank
 * profile entry for a numeric field leaves that field as it was.
 */
#include "nfe/NFeCabecalho.h"
#include "common/Comum.h"

#include "base/FormatSettings.h"
#include "common/TextRoutines.h"
#include "data/ItemColumns.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ConsultaNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"
#include "platform/Clock.h"

#include <QStringList>

namespace tarvio::nfe {

using namespace nfe_engine;
using comum::LimparTexto;

namespace {

// Profile positions read here.
enum Perfil {
  // These numbers are the positions handed to v.perfil(), so they follow the layout of the profile
  // and cannot be renumbered here alone.
  kRazaoSocial = 2,
  kNomeFantasia = 3,
  kCNPJ = 4,
  kInscEstadual = 5,
  kInscMunicipal = 6,
  kUF = 8,
  kCodUF = 9,
  kMunicipio = 10,
  kCodMunicipio = 11,
  kEndereco = 12,
  kNumero = 13,
  kComplemento = 14,
  kBairro = 15,
  kCep = 16,
  kDDD = 17,
  kFone = 18,
  kSerieNFe = 32,
  kAmbienteNFe = 33,
  kTipoDanfe = 50,
};

// Which columns of the CRM's VendasItens carry the extra item values.
ExtrasPresentes extrasDoCRM(VendaNFe &v) {
  // One row is enough, since just the column names are used. The flags keep the order of
  // extraItemColumnNames(), which must hold a name for each of the kExtras positions.
  const auto q = abrirConsulta(v.entrada.crm.ZConnection1, QStringLiteral("QyColunasItens"),
                               {"SELECT FIRST 1 *", "FROM VendasItens"}, {});
  const QStringList colunas = q->GetFieldNames();
  ExtrasPresentes presentes{};
  const QStringList &nomes = data::extraItemColumnNames();
  for (std::size_t e = 0; e < kExtras; ++e)
    presentes[e] = colunas.contains(nomes[static_cast<qsizetype>(e)], Qt::CaseInsensitive);
  return presentes;
}

QString natOperacao(VendaNFe &v, const QString &cfop) {
  const auto q = abrirConsulta(
      v.entrada.kolt.ZConnection1, QStringLiteral("QyNatOperacao"),
      {"SELECT *", "FROM NatOperacao", "WHERE", "CodFiscalOP = :Par0", "Order By CodFiscalOP"},
      {cfop});
  // A CFOP without a row gives an empty text; a longer description is cut to 45 characters.
  return q->IsEmpty() ? QString()
                      : q->FieldByName(QStringLiteral("NatOperacao")).AsString().left(45);
}

} // namespace

void prepararItens(VendaNFe &v) {
  data::TMemTable &t = v.entrada.kolt.FDMemVendasItens;
  const LeitorItemVenda leitor(t, extrasDoCRM(v));
  data::TField &sit = t.FieldByName(QStringLiteral("SitTributaria"));
  v.itens.clear();
  for (t.First(); !t.Eof(); t.Next()) {
    // The corrected code is posted before leitor.ler() runs, so the item in v.itens and the table
    // row agree: "102" becomes "0102" in both. Under another regime three characters are already
    // an origin and a CST, so they stay.
    if (v.simples() && sit.AsString().size() == 3) {
      t.Edit();
      sit.setAsString(QLatin1Char('0') + sit.AsString());
      t.Post();
    }
    v.itens.push_back(leitor.ler());
  }
}

void preencherIde(VendaNFe &v) {
  TIde &ide = v.nfe.Ide;
  const auto naoVazio = [&](int posicao, int &destino) {
    if (!v.perfil(posicao).isEmpty())
      destino = inteiro(v.perfil(posicao));
  };
  naoVazio(kCodUF, ide.cUF);

  const ItemVenda *maior = nullptr;
  for (const ItemVenda &i : v.itens)
    if (maior == nullptr || i.ValorTotalItem > maior->ValorTotalItem)
      maior = &i;
  // A highest value below zero is dropped, while zero still counts. With no item left, natOperacao
  // is asked for an empty CFOP.
  if (maior != nullptr && maior->ValorTotalItem < base::Currency())
    maior = nullptr;
  ide.natOp = natOperacao(v, maior ? maior->CFOP : QString());

  ide.modelo = 55;
  naoVazio(kSerieNFe, ide.serie);
  ide.nNF = v.entrada.comum.NumeroNFAtual;
  const base::TDateTime agora = platform::processClock().Now();
  ide.dEmi = agora;
  const data::TField &saida = v.entrada.crm.QyVendas.FieldByName(QStringLiteral("DataSaida"));
  // The sale stores the day and the clock gives the hour: a DataSaida of 10 May, issued at 14:30
  // on 12 May, leaves as 10 May 14:30. Without a DataSaida both exit fields stay untouched.
  if (!saida.IsNull() && !saida.AsString().isEmpty()) {
    ide.dSaiEnt = base::DateOf(saida.AsDateTime()) + base::TimeOf(agora);
    ide.hSaiEnt = ide.dSaiEnt;
  }
  ide.tpNF = TnfTipoNFe::tnSaida;
  const QString ufCliente = v.cliente("UF_NF");
  // The company's own state is compared first; "EX" marks a customer abroad, and any other state
  // is interstate.
  if (v.perfil(kUF) == ufCliente)
    ide.idDest = TnfDestinoOperacao::doInterna;
  else
    ide.idDest =
        ufCliente == u"EX" ? TnfDestinoOperacao::doExterior : TnfDestinoOperacao::doInterestadual;
  naoVazio(kCodMunicipio, ide.cMunFG);
  const QString danfe = v.perfil(kTipoDanfe);
  if (danfe == u"Retrato")
    ide.tpImp = TnfTipoImpressao::tiRetrato;
  else if (danfe == u"Paisagem")
    ide.tpImp = TnfTipoImpressao::tiPaisagem;
  ide.tpEmis = TnfTipoEmissao::teNormal;
  // Production needs a profile text starting with "1"; everything else, a blank included, goes to
  // the test environment.
  ide.tpAmb = v.perfil(kAmbienteNFe).startsWith(QLatin1Char('1')) ? TnfTipoAmbiente::taProducao
                                                                  : TnfTipoAmbiente::taHomologacao;
  ide.finNFe = TnfFinalidadeNFe::fnNormal;
  ide.indFinal = TnfConsumidorFinal::cfConsumidorFinal;
  ide.indPres = TnfPresencaComprador::pcOutros;
  ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
  ide.procEmi = TnfProcessoEmissao::peAplicativoContribuinte;
  ide.verProc = QStringLiteral("8");
}

void preencherEmit(VendaNFe &v) {
  TEmit &e = v.nfe.Emit;
  e.CNPJCPF = LimparTexto(v.perfil(kCNPJ));
  e.xNome = v.perfil(kRazaoSocial);
  e.xFant = v.perfil(kNomeFantasia);
  TEndereco &end = e.EnderEmit;
  end.xLgr = v.perfil(kEndereco);
  end.nro = v.perfil(kNumero);
  end.xCpl = v.perfil(kComplemento);
  end.xBairro = v.perfil(kBairro);
  if (!v.perfil(kCodMunicipio).isEmpty())
    end.cMun = inteiro(LimparTexto(v.perfil(kCodMunicipio)));
  end.xMun = v.perfil(kMunicipio);
  end.UF = v.perfil(kUF);
  if (!v.perfil(kCep).isEmpty())
    end.CEP = inteiro(LimparTexto(v.perfil(kCep)));
  end.cPais = 1058;
  end.xPais = QStringLiteral("BRASIL");
  end.fone = LimparTexto(v.perfil(kDDD) + v.perfil(kFone));
  e.IE = LimparTexto(v.perfil(kInscEstadual));
  e.IM = LimparTexto(v.perfil(kInscMunicipal));
  // A regime outside 1 to 3 leaves CRT as it was.
  switch (v.regime) {
  case 1:
    e.CRT = TnfCRT::crtSimplesNacional;
    break;
  case 2:
    e.CRT = TnfCRT::crtSimplesExcessoReceita;
    break;
  case 3:
    e.CRT = TnfCRT::crtRegimeNormal;
    break;
  default:
    break;
  }
}

} // namespace tarvio::nfe
