#!/usr/bin/env bash
# The demo: installs what is missing, builds, creates fresh CRM and KOLT databases (embedded
# Firebird, no server) under demo-root/ with a few pending sales and orders, and runs one headless
# cycle of the program on them, which prints what it did. Then it shows the engines on demo data:
# a demo certificate set made here with openssl, the SEFAZ test double on 127.0.0.1, the sample
# NF-e sent to it with tarvio-util enviar, and a Bradesco boleto with its remittance file and PDF.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${TARVIO_BUILD_DIR:-build}
util=$build_dir/tools/tarvio-util/tarvio-util

root=$PWD/demo-root
crm_db=$root/C/CRM_QT/DadosFB/DADOS.FDB
kolt_db=$root/C/Kolt80/Dados/DADOS_KOLT80.FDB

# The embedded engine's lock files live with the demo databases rather than in the shared
# /tmp/firebird, which another user's earlier run may own.
export FIREBIRD_LOCK=$root/firebird-lock
mkdir -p "$FIREBIRD_LOCK"
# Qt keeps its runtime files (the single-instance lock among them) in XDG_RUNTIME_DIR; a login
# session sets it, a bare root shell does not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$root/run
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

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
if [ "$status" -ne 0 ]; then
  echo "== O ciclo terminou com erro (código $status)" >&2
  exit "$status"
fi

# The demo certificate set, made afresh on each run; keys never leave demo-root/. A demo CA, a
# TLS server certificate for the double and an ICP-Brasil-style A1 certificate of the company
# "NAME:CNPJ" in the store folder, as a PKCS#12 whose random password only the environment holds.
certs=$root/Certificados
pki=$certs/demo
cnpj=11222333000181
echo "== Certificados de demonstração em $certs"
rm -rf "$certs"
mkdir -p "$pki" "$certs/My" "$certs/Raizes"
chmod 700 "$certs"
TARVIO_CERT_SENHA=$(openssl rand -hex 16)
export TARVIO_CERT_SENHA

openssl_quiet() { # runs openssl, showing its output only when it fails
  local out
  out=$(openssl "$@" 2>&1) || { echo "$out" >&2; return 1; }
}
issue() { # name, subject, serial, extensions: a key and a certificate signed by the demo CA
  printf '%s\n' "$4" >"$pki/$1.ext"
  openssl_quiet req -new -newkey rsa:2048 -nodes -keyout "$pki/$1-key.pem" -out "$pki/$1.csr" \
    -subj "$2"
  openssl_quiet x509 -req -in "$pki/$1.csr" -CA "$pki/ca.pem" -CAkey "$pki/ca-key.pem" \
    -set_serial "$3" -days 30 -sha256 -extfile "$pki/$1.ext" -out "$pki/$1.pem"
}
openssl_quiet req -x509 -newkey rsa:2048 -nodes -keyout "$pki/ca-key.pem" -out "$pki/ca.pem" \
  -days 30 -sha256 -subj "/C=BR/O=ICP-Brasil/CN=AC Demonstracao Tarvio" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
issue servidor "/C=BR/O=Tarvio/CN=localhost" 0x5E5E0001 "basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost,IP:127.0.0.1"
issue empresa "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DEMONSTRACAO LTDA:$cnpj" \
  0x1A2B3C4D5E6F7081 "basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth,emailProtection
subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:$cnpj"
openssl_quiet pkcs12 -export -inkey "$pki/empresa-key.pem" -in "$pki/empresa.pem" \
  -certfile "$pki/ca.pem" -name "EMPRESA DEMONSTRACAO LTDA" -out "$certs/My/empresa.pfx" \
  -passout env:TARVIO_CERT_SENHA
# Only the double's own key stays as PEM; the company's lives in the PKCS#12 file alone.
rm -f "$pki/ca-key.pem" "$pki/empresa-key.pem" "$pki"/*.csr "$pki"/*.ext "$pki/ca.srl"
cp "$pki/ca.pem" "$certs/Raizes/ca-demonstracao.pem"
serie=$(openssl x509 -in "$pki/empresa.pem" -noout -serial | cut -d= -f2)
echo "   AC: $pki/ca.pem (também em $certs/Raizes, raízes confiáveis adicionais)"
echo "   Servidor: $pki/servidor.pem (localhost, 127.0.0.1)"
echo "   Empresa: $certs/My/empresa.pfx, CN EMPRESA DEMONSTRACAO LTDA:$cnpj, série $serie"
echo "   (a senha do PKCS#12 existe apenas na variável de ambiente TARVIO_CERT_SENHA)"

schemas=${TARVIO_SCHEMAS:-$PWD/shared/schemas/PL_009_V4}
if [ ! -f "$schemas/nfe_v4.00.xsd" ]; then
  echo "Schemas da NF-e 4.00 não encontrados em $schemas (defina TARVIO_SCHEMAS)" >&2
  exit 1
fi

# The SEFAZ test double on a free port of 127.0.0.1; its first line names the port. It is
# stopped when the script ends, however it ends.
sim_dir=$root/sefaz-sim
rm -rf "$sim_dir"
mkdir -p "$sim_dir"
sim_pid=
stop_sim() {
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap stop_sim EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
"$build_dir/tools/sefaz-sim/sefaz-sim" --host 127.0.0.1 --cert "$pki/servidor.pem" \
  --key "$pki/servidor-key.pem" --client-ca "$pki/ca.pem" --schemas "$schemas" \
  >"$sim_dir/pedidos.log" 2>"$sim_dir/erros.log" &
sim_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n '1s/^listening https:\/\/127\.0\.0\.1:\([0-9]*\)$/\1/p' "$sim_dir/pedidos.log")
  [ -n "$port" ] && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "A SEFAZ de teste não iniciou:" >&2
  cat "$sim_dir/erros.log" >&2
  exit 1
fi
url=https://127.0.0.1:$port/ws
# The double's addresses replace the built-in service table (SP, homologation).
printf '[NFe_SP_H]\nNfeAutorizacao_4.00=%s\nNfeRetAutorizacao_4.00=%s\nNfeConsultaProtocolo_4.00=%s\n' \
  "$url/NFeAutorizacao4" "$url/NFeRetAutorizacao4" "$url/NFeConsultaProtocolo4" \
  >"$sim_dir/MotorNFeServicos.ini"
echo "== SEFAZ de teste em $url (processo $sim_pid), certificado de cliente exigido da AC de demonstração"

amostra=tests/fixtures/nfe/nfe-homologacao.xml
echo "== NF-e de amostra enviada à SEFAZ de teste: tarvio-util enviar $amostra"
echo "   (sem assinatura: assina com o certificado da empresa, valida contra os schemas e transmite)"
enviada=$(TARVIO_ROOT=$root "$util" enviar --serie "$serie" --certificados "$certs/My" \
  --raizes "$certs/Raizes" --schemas "$schemas" --servicos "$sim_dir/MotorNFeServicos.ini" \
  --pasta "$root/C/Kolt80/Tarvio/XML" "$amostra")
sed 's/^/   /' <<<"$enviada"
echo "   Pedidos atendidos pela SEFAZ de teste (ms, serviço, cStat):"
sed -n '2,$s/^/     /p' "$sim_dir/pedidos.log"
nfe_proc=$(sed -n 's/^Arquivo: //p' <<<"$enviada")
echo "== nfeProc gravado, validado contra procNFe_v4.00.xsd: tarvio-util validar"
"$util" validar --schemas "$schemas" "$nfe_proc" | sed 's/^/   /'

boleto_ini=tests/fixtures/boleto/bradesco.ini
echo "== Boletos Bradesco: tarvio-util boleto $boleto_ini"
echo "   (nosso número, código de barras e linha digitável de cada título; remessa CNAB 400 e PDF)"
rm -rf "$root/Remessas" "$root/Boletos"
mkdir -p "$root/Remessas" "$root/Boletos"
TARVIO_ROOT=$root "$util" boleto "$boleto_ini" --remessa "$root/Remessas" \
  --pdf "$root/Boletos/boleto.pdf" | sed 's/^/   /'
echo "== Demonstração concluída"
