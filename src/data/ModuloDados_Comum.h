#pragma once

#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/TBoletoPDF.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/NFeEnums.h"

#include <QString>

namespace tarvio::data {

enum class TDetFormato { tdetInteger, tdetMascara };

// How the logo fills its box on the DANFE.
struct TExpandeLogoMarcaConfig {
  int Altura = 0;
  int Esquerda = 0;
  int Topo = 0;
  int Largura = 0;
  bool Dimensionar = false;
  bool Esticar = false;
};

// Decimal places and masks of the item quantity, unit value and tax rates on the DANFE.
struct TCasasDecimaisDANFe {
  TDetFormato Formato = TDetFormato::tdetInteger;
  int qCom = 0;
  QString MaskqCom;
  int vUnCom = 0;
  QString MaskvUnCom;
  int Aliquota = 0;
  QString MaskAliquota;
};

// The settings of the DANFE renderer. The program never renders a DANFE (it transmits with
// printing off), so only what the engine reads from it matters: the printing type that each new
// NF-e takes as its tpImp.
struct TDANFeRL {
  double MargemInferior = 0; // millimetres, as the other three
  double MargemSuperior = 0;
  double MargemEsquerda = 0;
  double MargemDireita = 0;
  TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
  TCasasDecimaisDANFe CasasDecimais;
  bool AlterarEscalaPadrao = false;
  bool ExibeCampoFatura = true;
  int TamanhoFonteInfComplementares = 8;
  QString Sistema; // the credit line
  nfe_engine::TnfTipoImpressao TipoDANFE = nfe_engine::TnfTipoImpressao::tiRetrato;
};

// Data module MD_Comum: the engine components with the values they are created with. It has no
// connection of its own; ConfiguraGeralMotorNFe (unit Comum) sets the company's values on the
// NF-e engine before each NF-e. The renderers are declared after their engines, so each goes
// first and unlinks itself.
class TMD_Comum {
public:
  TMD_Comum();

  nfe_engine::TMotorNFe MotorNFe1;
  TDANFeRL DANFeRL1;
  boleto::TMotorBoleto MotorBoleto1;
  boleto::TBoletoPDF BoletoPDF1;

private:
  void criarMotorNFe();
  void criarDANFeRL();
  void criarMotorBoleto();
};

} // namespace tarvio::data
