#!/usr/bin/env bash
# The demo: installs what is missing, builds, creates fresh CRM and KOLT databases (embedded
# Firebird, no server) under demo-root/ with the sales and orders of scripts/demo/, makes a
# certificate for each company and starts the SEFAZ test double on 127.0.0.1, runs one headless
# cycle of the program on them, and reads back what became of each sale and order, checking it
# against scripts/demo/esperado.txt (it ends non-zero when one did not end as expected). Then it
# resends a sample NF-e by hand with tarvio-util enviar, as support would.
#
# TARVIO_DEMO_IMAGEM=FILE.png also saves a picture of the main window with the demo's pending
# sales (docs/img/main-window.png is made this way).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${TARVIO_BUILD_DIR:-build}
util=$build_dir/tools/tarvio-util/tarvio-util
demo=scripts/demo

root=$PWD/demo-root
source "$demo/ambiente.sh"

if [ -n "${TARVIO_DEMO_IMAGEM:-}" ]; then
  echo "== Janela principal com as vendas pendentes: $TARVIO_DEMO_IMAGEM"
  "$build_dir/tools/window-shot/tarvio-window-shot" "$root" "$TARVIO_DEMO_IMAGEM"
fi

echo "== Um ciclo: $build_dir/src/tarvio --headless --once --root demo-root"
status=0
"$build_dir/src/tarvio" --headless --once --root "$root" || status=$?
if [ "$status" -ne 0 ]; then
  echo "== O ciclo terminou com erro (código $status)" >&2
  exit "$status"
fi
echo "   Pedidos atendidos pela SEFAZ de teste: $(($(wc -l <"$sim_dir/pedidos.log") - 1))"

echo "== O que ficou nos bancos, venda a venda ($demo/esperado.txt)"
bash "$demo/relatorio.sh" "$crm_db" "$kolt_db" "$demo/esperado.txt"

amostra=tests/fixtures/nfe/nfe-homologacao.xml
serie=$(openssl x509 -in "$pki/empresa1.pem" -noout -serial | cut -d= -f2)
TARVIO_CERT_SENHA=$(echo "SET HEADING OFF; SELECT SenhaCert FROM CadEmpresas WHERE CodEmpresa = 1;" |
  isql "$kolt_db" | tr -d '[:space:]')
export TARVIO_CERT_SENHA
echo "== Reenvio manual de uma NF-e de amostra: tarvio-util enviar $amostra"
echo "   (sem assinatura: assina com o certificado da empresa 1, valida contra os schemas e transmite)"
enviada=$(TARVIO_ROOT=$root "$util" enviar --serie "$serie" --certificados "$certs/My" \
  --raizes "$certs/Raizes" --schemas "$schemas" --servicos "$servicos" \
  --pasta "$root/C/Kolt80/Tarvio/XML" "$amostra")
sed 's/^/   /' <<<"$enviada"
nfe_proc=$(sed -n 's/^Arquivo: //p' <<<"$enviada")
echo "== nfeProc gravado, validado contra procNFe_v4.00.xsd: tarvio-util validar"
"$util" validar --schemas "$schemas" "$nfe_proc" | sed 's/^/   /'
echo "== Demonstração concluída"
