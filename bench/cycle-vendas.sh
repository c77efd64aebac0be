#!/usr/bin/env bash
# cycle-vendas.sh N FIRST: SQL for N pending sales numbered from FIRST, on the demo's companies
# and customers (scripts/demo/), in a mix like a working day's: most on one company (normal or
# simplified regime), a quarter split between companies 3 and 4, a fifth interstate, some with
# freight and discount, 0 to 3 instalments each. No two NF-e of one company to one customer have
# the same total, which the ERP would take for a repeat of the day's invoice.
set -euo pipefail
n=$1
first=$2
awk -v n="$n" -v first="$first" 'BEGIN {
  srand(17)
  item = "INSERT INTO VendasItens (NumeroVenda, NumeroLanc, Emissao, CodGrupo, CodProduto, " \
         "Descricao, Unidade, SitTributaria, ClasFiscal, CFOP, Quantidade, Desconto, " \
         "ValorUnitItem, ValorTotalItem, AliquotaIPI, AliquotaICMS, ValorIPI, ValorICMS) VALUES "
  for (v = first; v < first + n; v++) {
    kind = v % 20
    dividida = kind < 5                 # companies 3 and 4 by product
    interstate = kind >= 16          # customer 9, in MG
    company = (kind % 2 == 0) ? 1 : 2
    customer = interstate ? 9 : (kind % 3 == 0 ? 8 : 7)
    cfop = interstate ? "6.102" : "5.102"
    freight = (kind % 4 == 1) ? 35 : 0
    printf "INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, " \
           "TotalIPI, ValorFrete, ValorODA) VALUES (%d, \x27%s\x27, 0, %d, CURRENT_DATE, 0, 0, %d, 0);\n",
           v, (kind % 5 == 2) ? "PNFC" : "PNF", customer, dividida ? 0 : freight
    if (!dividida)
      printf "INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (%d, %d);\n", v, company
    items = 1 + v % 3
    split("", owner); split("", qty); split("", unit); split("", discount); split("", sum)
    for (l = 1; l <= items; l++) {
      owner[l] = dividida ? (l % 2 ? 3 : 4) : company
      qty[l] = 1 + (v + l) % 9
      unit[l] = 5 + ((v * 7 + l * 13) % 200) + 0.5
      discount[l] = (kind % 6 == 3 && l == 1) ? 2 : 0
    }
    # Each NF-e of the sale: its first item costs a cent more while its total is one already seen.
    for (l = 1; l <= items; l++) {
      if (owner[l] in sum) continue
      for (;;) {
        t = dividida ? 0 : freight
        for (k = 1; k <= items; k++)
          if (owner[k] == owner[l]) t += qty[k] * unit[k] - discount[k]
        key = sprintf("%d/%d/%.2f", owner[l], customer, t)
        if (!(key in seen)) break
        unit[l] += 0.01
      }
      seen[key] = 1
      sum[owner[l]] = t
    }
    total = 0
    for (l = 1; l <= items; l++) {
      value = qty[l] * unit[l]
      product = dividida ? (l % 2 ? "P-500" : "F-40") : sprintf("X-%d", l)
      cst = (dividida ? (l % 2 ? "000" : "0102") : (company == 1 ? "000" : "0102"))
      printf "%s(%d, %d, CURRENT_DATE, \x27%s\x27, \x27%s\x27, \x27Produto %d\x27, \x27UN\x27, " \
             "\x27%s\x27, \x277318.15.00\x27, \x27%s\x27, %d, %d, %.2f, %.2f, 0, %d, 0, %.2f);\n",
             item, v, l, dividida ? (l % 2 ? "FIXACAO" : "FERRAM") : "GERAL", product, l, cst, cfop,
             qty[l], discount[l], unit[l], value, cst == "000" ? (interstate ? 12 : 18) : 0,
             cst == "000" ? (value - discount[l]) * (interstate ? 0.12 : 0.18) : 0
      total += value - discount[l]
    }
    parcels = dividida ? 0 : v % 4
    if (parcels > 0) {
      cols = ""; vals = ""
      each = int((total + freight) * 100 / parcels)
      for (p = 1; p <= parcels; p++) {
        cents = (p == parcels) ? int((total + freight) * 100 + 0.5) - each * (parcels - 1) : each
        cols = cols sprintf(", NumeroFat%d, VencimentoFat%d, ValorFat%d", p, p, p)
        vals = vals sprintf(", \x27%d%c\x27, CURRENT_DATE + %d, %.2f", v, 64 + p, 30 * p, cents / 100)
      }
      printf "INSERT INTO VendasFatura (NumeroVenda, CodEmpresa%s) VALUES (%d, %d%s);\n",
             cols, v, company, vals
    }
  }
  print "COMMIT;"
}'
