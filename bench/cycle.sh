#!/usr/bin/env bash
# The cycle benchmark (not a test): N pending sales of a realistic mix (bench/cycle-vendas.sh) on
# the demo's companies go through one `tarvio --headless --once` against the SEFAZ test double on
# 127.0.0.1, with embedded Firebird. Prints, for 100 and for N (default 1000) sales, the total
# time, the time per sale and the peak RSS, then the ratio of the per-sale time at N to that at
# 100. Each NF-e is built, signed, validated, transmitted, authorised and copied to KOLT, and
# each instalment becomes a boleto, as in production.
#
#   bash bench/cycle.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000}
build_dir=${TARVIO_BUILD_DIR:-build}
demo=scripts/demo
[ -x /usr/bin/time ] || { echo "/usr/bin/time não encontrado (pacote time)" >&2; exit 1; }
[ -x "$build_dir/src/tarvio" ] || { echo "compile antes: bash scripts/build.sh" >&2; exit 1; }
root=$PWD/bench-root
source "$demo/ambiente.sh" >/dev/null

run() { # sales: one cycle over that many; sets elapsed (s), rss (kB) and summary
  local count=$1
  isql "$crm_db" <<'SQL' >/dev/null
DELETE FROM VendasItens; DELETE FROM VendasVendedor; DELETE FROM VendasFatura;
DELETE FROM VendasTransp; DELETE FROM ErrosGerais; DELETE FROM NFNaoEmitidas;
DELETE FROM VendasChaveProtNFe; DELETE FROM CtrlBoleto; DELETE FROM VendasArqTXTBoleto;
DELETE FROM VendasArqPDFBoleto; DELETE FROM VendasLogMov; DELETE FROM VendasXMLNFe;
DELETE FROM CtrlFaturamento; DELETE FROM Vendas; COMMIT;
SQL
  # KOLT forgets the copies too, or the ERP's same-day repeat check would take each sale of the
  # second run for one already invoiced.
  isql "$kolt_db" <<'SQL' >/dev/null
DELETE FROM VendasItens; DELETE FROM VendasCodFiscalOP; DELETE FROM VendasChaveProtNFe;
DELETE FROM VendasDadosAdicionais; DELETE FROM VendasFatura; DELETE FROM VendasFaturaFormaPagto;
DELETE FROM VendasTransp; DELETE FROM VendasXMLNFe; DELETE FROM CtrlFaturamento;
DELETE FROM ContaCorrente; DELETE FROM Vendas; COMMIT;
SQL
  bash bench/cycle-vendas.sh "$count" 10001 | isql "$crm_db"
  local out=$root/ciclo-$count
  /usr/bin/time -v -o "$out.time" "$build_dir/src/tarvio" --headless --once --root "$root" \
    >"$out.log" 2>&1 || { cat "$out.log" >&2; exit 1; }
  elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
    for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$out.time")
  rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$out.time")
  cpu=$(awk -F': ' '/(User|System) time \(seconds\)/ { s += $2 } END { print s }' "$out.time")
  summary=$(grep '^Resumo do ciclo' "$out.log")
}

report() { # sales
  awk -v n="$1" -v s="$elapsed" -v kb="$rss" -v c="$cpu" 'BEGIN {
    printf "%5d vendas: %7.2f s no total, %6.2f ms por venda, pico de memória %d MB\n",
      n, s, s * 1000 / n, kb / 1024
    printf "             CPU do programa (usuário + sistema): %.2f s, %.2f ms por venda\n",
      c, c * 1000 / n }'
  echo "             $summary"
}

run 100
small=$elapsed
report 100
run "$n"
large=$elapsed
report "$n"
awk -v n="$n" -v a="$small" -v b="$large" \
  'BEGIN { printf "Razão do tempo por venda, %d / 100: %.2f\n", n, (b / n) / (a / 100) }'
echo "Pedidos atendidos pela SEFAZ de teste: $(($(wc -l <"$root/sefaz-sim/pedidos.log") - 1))"
