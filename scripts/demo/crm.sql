-- The CRM side of the demo: customers in and outside São Paulo, nine sales waiting for their NF-e
-- and three orders waiting for their boletos. What each should end as is in esperado.txt.
-- Dates are relative to the day of the run, so the instalments are never overdue.

INSERT INTO Servicos (Tarvio) VALUES ('');

INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, InscEstadual, IndInscEstadual,
  DesonerarICMS, Endereco_NF, Numero_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF, UF_NF, Cep_NF,
  DDD1_NF, Fone1_NF)
  VALUES (7, 'Comércio Conceição Ltda', 'J', '55.666.777/0001-81', '110042490114',
  '1-CONTRIBUINTE DE ICMS', 'N', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', '3550308',
  'SP', '01310-100', '11', '5555-6666');
INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, IndInscEstadual, DesonerarICMS,
  Endereco_NF, Numero_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF, UF_NF, Cep_NF, DDD1_NF, Fone1_NF)
  VALUES (8, 'José Antônio da Silva', 'F', '123.456.789-09', '9-NAO CONTRIBUINTE', 'N',
  'Rua Barão de Jaguara', '77', 'Centro', 'Campinas', '3509502', 'SP', '13015-001', '19',
  '99876-5432');
INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, InscEstadual, IndInscEstadual,
  DesonerarICMS, Endereco_NF, Numero_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF, UF_NF, Cep_NF,
  DDD1_NF, Fone1_NF)
  VALUES (9, 'Distribuidora Mineira de Peças Ltda', 'J', '66.777.888/0001-81', '0623079040081',
  '1-CONTRIBUINTE DE ICMS', 'N', 'Avenida Afonso Pena', '1500', 'Centro', 'Belo Horizonte',
  '3106200', 'MG', '30130-005', '31', '3222-1100');
INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, InscEstadual, IndInscEstadual,
  DesonerarICMS, Endereco_NF, Numero_NF, Bairro_NF, Cidade_NF, CodMunicipio_NF, UF_NF, Cep_NF,
  DDD1_NF, Fone1_NF)
  VALUES (10, 'Gases Paraná Comércio Ltda', 'J', '77.888.999/0001-81', '9012345678',
  '1-CONTRIBUINTE DE ICMS', 'N', 'Rua XV de Novembro', '300', 'Centro', 'Curitiba', '4106902',
  'PR', '80020-310', '41', '3333-2020');
INSERT INTO CadClientesCob (CodCliente, endereco, numero, bairro, cidade, uf, cep)
  VALUES (9, 'Caixa Postal 1020', 'S/N', 'Centro', 'Belo Horizonte', 'MG', '30110-970');

-- Sales: Situacao, seller's company (none: split between 3 and 4 by CadProdutosFat), freight.
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (101, 'PNF', 0, 7, CURRENT_DATE, 0, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (102, 'PNFC', 0, 8, CURRENT_DATE, 19.90, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (103, 'PNF', 0, 7, CURRENT_DATE, 0, 0, 45, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (104, 'PNF', 0, 9, CURRENT_DATE, 18, 0, 120, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (105, 'PNF', 0, 7, CURRENT_DATE, 0, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (106, 'PNF', 0, 10, CURRENT_DATE, 0, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (107, 'PNFC', 0, 8, CURRENT_DATE, 4.80, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (108, 'PNF', 0, 7, CURRENT_DATE, 0, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI,
  ValorFrete, ValorODA) VALUES (109, 'PNF', 0, 9, CURRENT_DATE, 0, 72.50, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida) VALUES (201, 'PDB', 0, 8,
  CURRENT_DATE);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida) VALUES (202, 'PDB', 0, 7,
  CURRENT_DATE);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida) VALUES (203, 'PDB', 0, 9,
  CURRENT_DATE);

INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (101, 1, 'Ana');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (102, 1, 'Ana');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (103, 2, 'Bruno');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (104, 1, 'Ana');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (107, 2, 'Bruno');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (108, 1, 'Ana');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (109, 3, 'Carla');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (201, 1, 'Ana');
INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa, Vendedor) VALUES (203, 2, 'Bruno');
INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario) VALUES (101, 'ana');
INSERT INTO VendasLogMov (NumeroVenda, NomeUsuario) VALUES (105, 'carla');

-- The split pair's products: which company invoices each.
INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (3, 'FIXACAO', 'P-500');
INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (4, 'FERRAM', 'F-40');
INSERT INTO CadProdutosFat (CodEmpresa, CodGrupo, CodProduto) VALUES (4, 'GAS', 'P-600');
-- Packaging that is never invoiced.
INSERT INTO CadProdutosSomaEnt (CodGrupo, CodProduto) VALUES ('EMBAL', 'CX-1');

-- Items: vProd = Quantidade x ValorUnitItem, except sale 108's, whose total is R$ 2,00 over it:
-- the authority refuses that NF-e by its rule on item values.
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (101, 1, CURRENT_DATE, 'FIXACAO', 'P-100', 'Parafuso sextavado M8 x 30', 'UN', '000', '7318.15.00',
  '5.102', 100, 0, 0.85, 85.00, 0, 18, 0, 15.30);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (101, 2, CURRENT_DATE, 'FIXACAO', 'P-200', 'Arruela lisa 8 mm', 'UN', '000', '7318.22.00',
  '5.102', 200, 0, 0.12, 24.00, 0, 18, 0, 4.32);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (101, 3, CURRENT_DATE, 'EMBAL', 'CX-1', 'Caixa de papelão', 'UN', '000', '4819.10.00',
  '5.102', 1, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (102, 1, CURRENT_DATE, 'FERRAM', 'F-10', 'Furadeira de impacto 650 W', 'UN', '000', '8467.21.00',
  '5.102', 1, 19.90, 389.90, 389.90, 0, 18, 0, 66.60);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (103, 1, CURRENT_DATE, 'FIXACAO', 'P-300', 'Porca sextavada M8', 'UN', '0102', '7318.16.00',
  '5.102', 500, 0, 0.20, 100.00, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (103, 2, CURRENT_DATE, 'FERRAM', 'F-20', 'Chave combinada 13 mm', 'UN', '0102', '8204.11.00',
  '5.102', 4, 0, 27.50, 110.00, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (104, 1, CURRENT_DATE, 'FERRAM', 'F-30', 'Esmerilhadeira angular 4 1/2 pol', 'UN', '000',
  '8467.29.00', '6.102', 2, 18.00, 299.00, 598.00, 0, 12, 0, 69.60);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (104, 2, CURRENT_DATE, 'ABRAS', 'P-400', 'Disco de corte 115 mm', 'UN', '000', '6804.22.11',
  '6.102', 50, 0, 3.60, 180.00, 0, 12, 0, 21.60);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (105, 1, CURRENT_DATE, 'FIXACAO', 'P-500', 'Rebite pop 4 mm', 'UN', '000', '7318.23.00',
  '5.102', 1000, 0, 0.05, 50.00, 0, 18, 0, 9.00);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (105, 2, CURRENT_DATE, 'FERRAM', 'F-40', 'Alicate universal 8 pol', 'UN', '0102', '8203.20.10',
  '5.102', 3, 0, 42.00, 126.00, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (106, 1, CURRENT_DATE, 'COMODATO', 'CIL-45', 'Cilindro de gás 45 kg|cedido em comodato, contrato 88',
  'UN', '041', '7311.00.00', '6.908', 1, 0, 350.00, 350.00, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (106, 2, CURRENT_DATE, 'GAS', 'P-600', 'Mangueira para gás 1,2 m', 'UN', '0102', '4009.31.00',
  '6.102', 2, 0, 18.50, 37.00, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (107, 1, CURRENT_DATE, 'FERRAM', 'F-50', 'Trena 5 m', 'UN', '0102', '9017.80.10',
  '5.102', 2, 4.80, 24.90, 49.80, 0, 0, 0, 0);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (108, 1, CURRENT_DATE, 'FERRAM', 'F-70', 'Broca de aço rápido 6 mm', 'UN', '000', '8207.50.11',
  '5.102', 10, 0, 4.50, 47.00, 0, 18, 0, 8.46);
INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, Descricao,
  Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, ValorUnitItem, ValorTotalItem,
  AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES
  (109, 1, CURRENT_DATE, 'MAQUINAS', 'M-60', 'Compressor de ar 50 l', 'UN', '000', '8414.40.20',
  '6.102', 1, 0, 1450.00, 1450.00, 5, 12, 72.50, 174.00);

INSERT INTO VendasTransp (NumeroVenda, CodEmpresa, Transporte, FreteConta, QuantidadeTransp,
  EspecieTransp, PesoBruto, PesoLiquido)
  VALUES (103, 2, 'Transportadora Rápida Ltda', '0', '2', 'Caixa', '12,5', '11,8');
INSERT INTO VendasTransp (NumeroVenda, CodEmpresa, Transporte, FreteConta, QuantidadeTransp,
  EspecieTransp, PesoBruto, PesoLiquido)
  VALUES (104, 1, 'Transportadora Rápida Ltda', '0', '1', 'Caixa', '8,0', '7,4');

-- Instalments, by sale and company; each sale's add up to its NF-e's total.
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1)
  VALUES (102, 1, '102A', CURRENT_DATE + 30, 370.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2)
  VALUES (103, 2, '103A', CURRENT_DATE + 30, 127.50, '103B', CURRENT_DATE + 60, 127.50);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2, NumeroFat3, VencimentoFat3, ValorFat3)
  VALUES (104, 1, '104A', CURRENT_DATE + 30, 293.34, '104B', CURRENT_DATE + 60, 293.33,
  '104C', CURRENT_DATE + 90, 293.33);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2)
  VALUES (105, 3, '105A', CURRENT_DATE + 28, 25.00, '105B', CURRENT_DATE + 56, 25.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1)
  VALUES (105, 4, '105C', CURRENT_DATE + 28, 126.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1)
  VALUES (107, 2, '107A', CURRENT_DATE + 15, 45.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2, NumeroFat3, VencimentoFat3, ValorFat3)
  VALUES (109, 3, '109A', CURRENT_DATE + 30, 507.50, '109B', CURRENT_DATE + 60, 507.50,
  '109C', CURRENT_DATE + 90, 507.50);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2)
  VALUES (201, 1, '201A', CURRENT_DATE + 30, 150.00, '201B', CURRENT_DATE + 60, 150.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1)
  VALUES (202, 3, '202A', CURRENT_DATE + 30, 80.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2)
  VALUES (202, 4, '202B', CURRENT_DATE + 30, 60.00, '202C', CURRENT_DATE + 60, 60.00);
INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, ValorFat1,
  NumeroFat2, VencimentoFat2, ValorFat2, NumeroFat3, VencimentoFat3, ValorFat3)
  VALUES (203, 2, '203A', CURRENT_DATE + 30, 100.00, '203B', CURRENT_DATE + 60, 100.00,
  '203C', CURRENT_DATE + 90, 100.00);
COMMIT;
