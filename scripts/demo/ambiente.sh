# The demo's world, sourced by scripts/demo.sh and bench/cycle.sh with $root, $build_dir and
# $demo set: fresh CRM and KOLT databases (embedded Firebird, no server) under $root with the
# demo companies, customers, sales and orders of $demo, the connection files, a certificate per
# company, the SEFAZ test double on a free port of 127.0.0.1 (stopped when the calling script
# ends) and tarvio.ini naming its service table and the schema folder.
crm_db=$root/C/CRM_QT/DadosFB/DADOS.FDB
kolt_db=$root/C/Kolt80/Dados/DADOS_KOLT80.FDB

# The embedded engine's lock files live with the demo databases rather than in the shared
# /tmp/firebird, which another user's earlier run may own.
export FIREBIRD_LOCK=$root/firebird-lock
mkdir -p "$FIREBIRD_LOCK"
# Qt keeps its runtime files in XDG_RUNTIME_DIR; a login session sets it, a bare root shell does
# not.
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
rm -rf "$root/C" "$root/tarvio.ini"
create_database "$crm_db" ISO8859_1 tests/fixtures/crm.sql
create_database "$kolt_db" WIN1252 tests/fixtures/kolt.sql
isql -ch UTF8 -i "$demo/crm.sql" "$crm_db"
isql -ch UTF8 -i "$demo/kolt.sql" "$kolt_db"

# Both connections open their files with the embedded engine (no HostName).
write_connection_file() { # file, section, database
  mkdir -p "$(dirname "$1")"
  printf '[%s]\r\nDatabase=%s\r\nHostName=\r\nLibraryLocation=\r\nPort=3050\r\nProtocol=firebirdd-3.0\r\n' \
    "$2" "$3" >"$1"
}
write_connection_file "$root/C/CRM_QT/ConnectionDefs_CRM_QT.ini" FireBird 'C:\CRM_QT\DadosFB\DADOS.FDB'
write_connection_file "$root/C/Kolt80/ConnectionDefs_Kolt80.ini" Zeos 'C:\Kolt80\Dados\DADOS_KOLT80.FDB'

# The demo certificate set, made afresh on each run; keys never leave demo-root/. A demo CA, a
# TLS server certificate for the double and, for each company, an ICP-Brasil-style A1
# certificate "NAME:CNPJ" in the store folder as a PKCS#12 file with a random password, which
# goes where the ERP keeps it: CadEmpresas.SenhaCert, beside the serial in NumSerieCert.
certs=$root/Certificados
pki=$certs/demo
echo "== Certificados de demonstração em $certs"
rm -rf "$certs"
mkdir -p "$pki" "$certs/My" "$certs/Raizes"
chmod 700 "$certs"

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
company_certificate() { # code, name, CNPJ, serial
  local senha
  senha=$(openssl rand -hex 16)
  issue "empresa$1" "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=$2:$3" "$4" \
    "basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage=clientAuth,emailProtection
subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:$3"
  TARVIO_CERT_SENHA=$senha openssl_quiet pkcs12 -export -inkey "$pki/empresa$1-key.pem" \
    -in "$pki/empresa$1.pem" -certfile "$pki/ca.pem" -name "$2" -out "$certs/My/empresa$1.pfx" \
    -passout env:TARVIO_CERT_SENHA
  chmod 600 "$certs/My/empresa$1.pfx"
  local serie
  serie=$(openssl x509 -in "$pki/empresa$1.pem" -noout -serial | cut -d= -f2)
  echo "UPDATE CadEmpresas SET NumSerieCert = '$serie', SenhaCert = '$senha' WHERE CodEmpresa = $1;
COMMIT;" | isql "$kolt_db"
  echo "   Empresa $1: $certs/My/empresa$1.pfx, CN $2:$3, série $serie"
}
company_certificate 1 "COMERCIO TARVIO LTDA" 11222333000181 0x1A2B3C4D5E6F7081
company_certificate 2 "OFICINA CONCEICAO ME" 22333444000181 0x1A2B3C4D5E6F7082
company_certificate 3 "TARVIO INDUSTRIA DE MAQUINAS LTDA" 33444555000181 0x1A2B3C4D5E6F7083
company_certificate 4 "TARVIO FERRAMENTAS ME" 44555666000181 0x1A2B3C4D5E6F7084
# Only the double's own key stays as PEM; each company's lives in its PKCS#12 file alone.
rm -f "$pki"/ca-key.pem "$pki"/empresa*-key.pem "$pki"/*.csr "$pki"/*.ext "$pki/ca.srl"
cp "$pki/ca.pem" "$certs/Raizes/ca-demonstracao.pem"
echo "   AC: $pki/ca.pem (também em $certs/Raizes, raízes confiáveis adicionais)"
echo "   Servidor: $pki/servidor.pem (localhost, 127.0.0.1)"

schemas=${TARVIO_SCHEMAS:-$PWD/shared/schemas/PL_009_V4}
if [ ! -f "$schemas/nfe_v4.00.xsd" ]; then
  echo "Schemas da NF-e 4.00 não encontrados em $schemas (defina TARVIO_SCHEMAS)" >&2
  exit 1
fi
export TARVIO_SCHEMAS=$schemas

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
# The double's addresses replace the built-in service table (SP, homologation); tarvio.ini names
# the table and the schema folder.
servicos=$sim_dir/MotorNFeServicos.ini
printf '[NFe_SP_H]\nNfeAutorizacao_4.00=%s\nNfeRetAutorizacao_4.00=%s\nNfeConsultaProtocolo_4.00=%s\n' \
  "$url/NFeAutorizacao4" "$url/NFeRetAutorizacao4" "$url/NFeConsultaProtocolo4" >"$servicos"
printf '[Tarvio]\nServicos=%s\nSchemas=%s\n' "$servicos" "$schemas" >"$root/tarvio.ini"
echo "== SEFAZ de teste em $url (processo $sim_pid), certificado de cliente exigido da AC de demonstração"
