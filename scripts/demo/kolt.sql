-- The ERP side of the demo: four issuing companies (1 and 2 on their own, 3 and 4 the pair that
-- splits a sale product by product), under the normal and the simplified regime, each with its
-- numbering and the boleto settings of a different bank. demo.sh fills in each company's
-- certificate serial and password after making the certificates.

INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, NomeFantasia, CNPJ, InscEstadual, UF, CodUF,
  Municipio, CodMunicipio, Endereco, Numero, Bairro, Cep, DDD, Fone, SerieNFe, AmbienteNFe,
  AliquotaPIS, AliquotaCofins, RegimeTributario, TipoDanfe, SegurancaSSL)
  VALUES (1, 'Comércio Tarvio Ltda', 'Tarvio', '11.222.333/0001-81', '110.042.490.114', 'SP', '35',
  'São Paulo', '3550308', 'Rua das Indústrias', '1500', 'Centro', '01001-000', '11', '3333-4444',
  '1', '2', 1.65, 7.6, '3 - Regime Normal', 'Retrato', '5');
INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, NomeFantasia, CNPJ, InscEstadual, UF, CodUF,
  Municipio, CodMunicipio, Endereco, Numero, Bairro, Cep, DDD, Fone, SerieNFe, AmbienteNFe,
  AliquotaPIS, AliquotaCofins, RegimeTributario, AliquotaCredSN, TipoDanfe, SegurancaSSL)
  VALUES (2, 'Oficina Conceição ME', 'Oficina Conceição', '22.333.444/0001-81', '110.042.490.114',
  'SP', '35', 'Campinas', '3509502', 'Avenida João Jorge', '220', 'Vila Industrial', '13035-680',
  '19', '3232-1010', '1', '2', 0, 0, '1 - Simples Nacional', 2.56, 'Retrato', '5');
INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, NomeFantasia, CNPJ, InscEstadual, UF, CodUF,
  Municipio, CodMunicipio, Endereco, Numero, Bairro, Cep, DDD, Fone, SerieNFe, AmbienteNFe,
  AliquotaPIS, AliquotaCofins, RegimeTributario, TipoDanfe, SegurancaSSL)
  VALUES (3, 'Tarvio Indústria de Máquinas Ltda', 'Tarvio Máquinas', '33.444.555/0001-81',
  '110.042.490.114', 'SP', '35', 'São Paulo', '3550308', 'Rua Voluntários da Pátria', '3000',
  'Santana', '02011-000', '11', '2222-3030', '1', '2', 1.65, 7.6, '3 - Regime Normal', 'Retrato',
  '5');
INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, NomeFantasia, CNPJ, InscEstadual, UF, CodUF,
  Municipio, CodMunicipio, Endereco, Numero, Bairro, Cep, DDD, Fone, SerieNFe, AmbienteNFe,
  AliquotaPIS, AliquotaCofins, RegimeTributario, AliquotaCredSN, TipoDanfe, SegurancaSSL)
  VALUES (4, 'Tarvio Ferramentas ME', 'Tarvio Ferramentas', '44.555.666/0001-81',
  '110.042.490.114', 'SP', '35', 'São Paulo', '3550308', 'Rua Voluntários da Pátria', '3002',
  'Santana', '02011-000', '11', '2222-3031', '1', '2', 0, 0, '1 - Simples Nacional', 3.95,
  'Retrato', '5');

INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (1, 1000);
INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (2, 200);
INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (3, 3000);
INSERT INTO NumeroNF (CodEmpresa, NumeroNF) VALUES (4, 4000);

INSERT INTO Customizacao (ExibirModulos, UsarDecimalIPI, VenctoFaturas, VenctoBoletos,
  AjustarNumNFAuto, GuardarXML) VALUES ('SIM', 'NAO', '30', '30', 'NAO', 'SIM');

INSERT INTO NatOperacao (CodFiscalOP, NatOperacao) VALUES ('5.102', 'VENDA DE MERCADORIA');
INSERT INTO NatOperacao (CodFiscalOP, NatOperacao) VALUES ('6.102', 'VENDA INTERESTADUAL');
INSERT INTO NatOperacao (CodFiscalOP, NatOperacao) VALUES ('6.908', 'REMESSA EM COMODATO');
INSERT INTO TabelaIBPT (Codigo, AliqNac, AliqImp, AliqEst) VALUES ('0', 13.45, 25, 18);
INSERT INTO TabelaICMS (UF, MG, PR, RJ, SP) VALUES ('SP', 12, 12, 12, 18);

-- One bank each, in both remittance formats: Bradesco and Itaú CNAB 400, Banco do Brasil and
-- Sicoob CNAB 240.
INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, DIGITOCC,
  CODIGOCEDENTE, ACEITE, CARTEIRA, CEDENTE, CPF_CNPJ, ASSOCIARNNNF, NOSSONUMEROINICIO,
  NOSSONUMEROFIM, NOSSONUMEROPROXIMO, LAYOUT, NUMREMESSA, SOLUCAO, REMESSAAPOSIMPRESSAO)
  VALUES (1, '237', '1234', '5', '98765', '4', '4567890', 'NAO', '09', 'COMERCIO TARVIO LTDA',
  '11.222.333/0001-81', 'N', '1', '99999', '101', '400', 1, 'TARVIO', 'N');
INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, AGENCIA, CONTACORRENTE, DIGITOCC, ACEITE,
  CARTEIRA, CEDENTE, CPF_CNPJ, ASSOCIARNNNF, NOSSONUMEROINICIO, NOSSONUMEROFIM,
  NOSSONUMEROPROXIMO, LAYOUT, NUMREMESSA, SOLUCAO, REMESSAAPOSIMPRESSAO,
  INSTRUCOESMULTAATRASO, ALIQUOTAMULTAATRASO, DIASPROTESTO)
  VALUES (2, '341', '1234', '98765', '4', 'SIM', '109', 'OFICINA CONCEICAO ME',
  '22.333.444/0001-81', 'N', '1', '99999', '201', '400', 1, 'TARVIO', 'N',
  'Após o vencimento cobrar juros', 2, 10);
INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, DIGITOCC,
  CONVENIO, MODALIDADE, ACEITE, CARTEIRA, CEDENTE, CPF_CNPJ, ASSOCIARNNNF, NOSSONUMEROINICIO,
  NOSSONUMEROFIM, NOSSONUMEROPROXIMO, LAYOUT, NUMREMESSA, SOLUCAO, REMESSAAPOSIMPRESSAO)
  VALUES (3, '001', '1234', '5', '98765', '4', '123456', '019', 'NAO', '17',
  'TARVIO INDUSTRIA DE MAQUINAS LTDA', '33.444.555/0001-81', 'N', '1', '99999', '301', '240',
  1, 'TARVIO', 'N');
INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, DIGITOCC,
  CODIGOCEDENTE, CONVENIO, MODALIDADE, ACEITE, CARTEIRA, CEDENTE, CPF_CNPJ, ASSOCIARNNNF,
  NOSSONUMEROINICIO, NOSSONUMEROFIM, NOSSONUMEROPROXIMO, LAYOUT, NUMREMESSA, SOLUCAO,
  REMESSAAPOSIMPRESSAO)
  VALUES (4, '756', '1234', '5', '98765', '4', '4567890', '123456', '01', 'NAO', '1',
  'TARVIO FERRAMENTAS ME', '44.555.666/0001-81', 'N', '1', '99999', '401', '240', 1, 'TARVIO',
  'N');
COMMIT;
