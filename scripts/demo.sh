#!/usr/bin/env bash
# The demo: installs what is missing, builds, creates fresh CRM and KOLT databases (embedded
# Firebird, no server) under demo-root/ with a few pending sales and orders, and runs one headless
# cycle of the program on them, which prints what it did.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${TARVIO_BUILD_DIR:-build}

root=$PWD/demo-root
crm_db=$root/C/CRM_QT/DadosFB/DADOS.FDB
kolt_db=$root/C/Kolt80/Dados/DADOS_KOLT80.FDB

# Runs an SQL script on a database with the embedded engine; stops the demo on the first error.
isql() { isql-fb -q -bail -user SYSDBA "$@"; }

create_database() { # path, character set, schema script
  rm -f "$1"
  mkdir -p "$(dirname "$1")"
  echo "CREATE DATABASE '$1' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET $2;" | isql
  isql -i "$3" "$1"
}

echo "== Bancos de demonstração em $root"
rm -rf "$root/C/Kolt80/Tarvio"
create_database "$crm_db" ISO8859_1 tests/fixtures/crm.sql
create_database "$kolt_db" WIN1252 tests/fixtures/kolt.sql

# The service runs; 101 and 102 wait for their NF-e, 103 was left claimed by an interrupted run,
# 104 was handled before; 201 and 202 wait for their boletos.
isql "$crm_db" <<'SQL'
INSERT INTO Servicos (Tarvio) VALUES ('');
INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, Cidade_NF, UF_NF)
  VALUES (7, 'Comércio Conceição Ltda', 'J', '11222333000181', 'São Paulo', 'SP');
INSERT INTO CadClientes (CodCliente, Nome, Tipo, CPF_CNPJ, Cidade_NF, UF_NF)
  VALUES (8, 'José Antônio da Silva', 'F', '12345678909', 'Campinas', 'SP');
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI, ValorFrete, ValorODA)
  VALUES (101, 'PNF', 0, 7, CURRENT_DATE, 0, 12.50, 30, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI, ValorFrete, ValorODA)
  VALUES (102, 'PNFC', 0, 8, CURRENT_DATE, 5, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI, ValorFrete, ValorODA)
  VALUES (103, 'PNF', -1, 7, CURRENT_DATE, 0, 0, 15, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI, ValorFrete, ValorODA)
  VALUES (104, 'PD', 0, 8, CURRENT_DATE, 0, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI, ValorFrete, ValorODA)
  VALUES (201, 'PDB', 0, 8, CURRENT_DATE, 0, 0, 0, 0);
INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli, DataSaida, TotalDesc, TotalIPI, ValorFrete, ValorODA)
  VALUES (202, 'PDB', 0, 7, CURRENT_DATE, 0, 0, 0, 0);
COMMIT;
SQL

# Both connections open their files with the embedded engine (no HostName).
write_connection_file() { # file, section, database
  mkdir -p "$(dirname "$1")"
  printf '[%s]\r\nDatabase=%s\r\nHostName=\r\nLibraryLocation=\r\nPort=3050\r\nProtocol=firebirdd-3.0\r\n' \
    "$2" "$3" >"$1"
}
write_connection_file "$root/C/CRM_QT/ConnectionDefs_CRM_QT.ini" FireBird 'C:\CRM_QT\DadosFB\DADOS.FDB'
write_connection_file "$root/C/Kolt80/ConnectionDefs_Kolt80.ini" Zeos 'C:\Kolt80\Dados\DADOS_KOLT80.FDB'

echo "== Vendas antes do ciclo"
isql "$crm_db" <<'SQL'
SELECT NumeroVenda, Situacao, Status FROM Vendas ORDER BY NumeroVenda;
SQL

echo "== Um ciclo: $build_dir/src/tarvio --headless --once --root demo-root"
status=0
"$build_dir/src/tarvio" --headless --once --root "$root" || status=$?

echo "== Vendas depois do ciclo"
isql "$crm_db" <<'SQL'
SELECT NumeroVenda, Situacao, Status FROM Vendas ORDER BY NumeroVenda;
SQL
exit $status
