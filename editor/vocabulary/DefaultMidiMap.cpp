#include "editor/vocabulary/DefaultMidiMap.h"

// Runs of one module key each: the effects, then the engines in engine order ("agp",
// engine 13, has no slot).
const std::array<MidiMapRecord, numMidiMapSlots> DefaultMidiMap { {
    // veq: slots 0-6
    { "veq_vol", 7 }, { "veq_pan", 0 }, { "veq_byp", 0 }, { "veq_bas", 10 }, { "veq_mdf", 0 },
    { "veq_mid", 9 }, { "veq_trb", 8 },
    // wha: slots 7-11
    { "wha_sw", 0 }, { "wha_md", 0 }, { "wha_sp", 0 }, { "wha_sn", 0 }, { "wha_rg", 0 },
    // pha: slots 12-18
    { "pha_sw", 0 }, { "pha_md", 0 }, { "pha_st", 0 }, { "pha_sp", 0 }, { "pha_dp", 0 }, { "pha_of", 0 },
    { "pha_fb", 0 },
    // cho: slots 19-22
    { "cho_sw", 0 }, { "cho_md", 0 }, { "cho_dp", 0 }, { "cho_sp", 0 },
    // trm: slots 23-26
    { "trm_sw", 0 }, { "trm_md", 0 }, { "trm_dp", 0 }, { "trm_sp", 0 },
    // spr: slots 27-31
    { "spr_sw", 0 }, { "spr_lv", 0 }, { "spr_tm", 0 }, { "spr_dc", 0 }, { "spr_dm", 0 },
    // amp: slots 32-37
    { "amp_sw", 0 }, { "amp_mo", 0 }, { "amp_dr", 0 }, { "amp_bs", 0 }, { "amp_md", 0 }, { "amp_tr", 0 },
    // rot: slots 38-64
    { "rot_sw", 85 }, { "rot_sf", 1 }, { "rot_rs", 68 }, { "rot_hs", 0 }, { "rot_hf", 0 }, { "rot_bs", 0 },
    { "rot_bf", 0 }, { "rot_hu", 0 }, { "rot_hd", 0 }, { "rot_bu", 0 }, { "rot_bd", 0 }, { "rot_dr", 76 },
    { "rot_bl", 0 }, { "rot_am", 0 }, { "rot_cb", 0 }, { "rot_an", 0 }, { "rot_ds", 0 }, { "rot_eq", 0 },
    { "rot_mr", 0 }, { "rot_di", 0 }, { "rot_dl", 0 }, { "rot_bp", 0 }, { "rot_fb", 0 }, { "rot_sp", 0 },
    { "rot_nl", 0 }, { "rot_ms", 0 }, { "rot_br", 56 },
    // dly: slots 65-72
    { "dly_sw", 0 }, { "dly_md", 0 }, { "dly_tm", 0 }, { "dly_sp", 0 }, { "dly_fb", 0 }, { "dly_lp", 0 },
    { "dly_od", 0 }, { "dly_lv", 0 },
    // lim: slots 73-76
    { "lim_sw", 0 }, { "lim_th", 0 }, { "lim_at", 0 }, { "lim_rl", 0 },
    // rev: slots 77-85
    { "rev_sw", 0 }, { "rev_lv", 84 }, { "rev_dc", 0 }, { "rev_dm", 0 }, { "rev_df", 0 }, { "rev_pd", 0 },
    { "rev_sz", 0 }, { "rev_hs", 0 }, { "rev_ls", 0 },
    // qt9: slots 86-147
    { "qt9_p00", 12 }, { "qt9_p01", 13 }, { "qt9_p02", 14 }, { "qt9_p03", 15 }, { "qt9_p04", 16 },
    { "qt9_p05", 17 }, { "qt9_p06", 18 }, { "qt9_p07", 19 }, { "qt9_p08", 20 }, { "qt9_p09", 21 },
    { "qt9_p10", 22 }, { "qt9_p11", 23 }, { "qt9_p12", 24 }, { "qt9_p13", 25 }, { "qt9_p14", 26 },
    { "qt9_p15", 27 }, { "qt9_p16", 28 }, { "qt9_p17", 29 }, { "qt9_p18", 33 }, { "qt9_p19", 35 },
    { "qt9_p20", 73 }, { "qt9_p21", 31 }, { "qt9_p22", 30 }, { "qt9_p23", 66 }, { "qt9_p24", 70 },
    { "qt9_p25", 71 }, { "qt9_p26", 72 }, { "qt9_p27", 75 }, { "qt9_p28", 0 }, { "qt9_p59", 0 },
    { "qt9_p29", 0 }, { "qt9_p30", 0 }, { "qt9_p31", 0 }, { "qt9_p32", 0 }, { "qt9_p33", 0 },
    { "qt9_p34", 0 }, { "qt9_p35", 0 }, { "qt9_p36", 0 }, { "qt9_p37", 0 }, { "qt9_p38", 0 },
    { "qt9_p39", 0 }, { "qt9_p40", 0 }, { "qt9_p41", 0 }, { "qt9_p42", 0 }, { "qt9_p43", 0 },
    { "qt9_p44", 0 }, { "qt9_p45", 0 }, { "qt9_p46", 0 }, { "qt9_p47", 0 }, { "qt9_p48", 0 },
    { "qt9_p49", 0 }, { "qt9_p50", 0 }, { "qt9_p51", 0 }, { "qt9_p52", 0 }, { "qt9_p53", 0 },
    { "qt9_p54", 0 }, { "qt9_p60", 0 }, { "qt9_p61", 0 }, { "qt9_p55", 55 }, { "qt9_p56", 0 },
    { "qt9_p57", 0 }, { "qt9_p58", 0 },
    // cmf: slots 148-183
    { "cmf_t1", 12 }, { "cmf_t2", 13 }, { "cmf_t3", 14 }, { "cmf_t4", 15 }, { "cmf_t5", 16 },
    { "cmf_t6", 17 }, { "cmf_t7", 18 }, { "cmf_t8", 19 }, { "cmf_t9", 20 }, { "cmf_mto", 0 },
    { "cmf_mt1", 12 }, { "cmf_mt2", 14 }, { "cmf_mt3", 18 }, { "cmf_mt4", 20 }, { "cmf_mt5", 0 },
    { "cmf_mtl", 1 }, { "cmf_vb", 31 }, { "cmf_vt", 73 }, { "cmf_pon", 0 }, { "cmf_pln", 0 },
    { "cmf_t01", 0 }, { "cmf_t02", 0 }, { "cmf_t03", 0 }, { "cmf_t04", 0 }, { "cmf_t05", 0 },
    { "cmf_t06", 0 }, { "cmf_t07", 0 }, { "cmf_t08", 0 }, { "cmf_t09", 0 }, { "cmf_t10", 0 },
    { "cmf_t11", 0 }, { "cmf_t12", 0 }, { "cmf_vbr", 0 }, { "cmf_vbd", 0 }, { "cmf_lkg", 0 },
    { "cmf_clk", 0 },
    // cmv: slots 184-206
    { "cmv_db1", 12 }, { "cmv_db2", 13 }, { "cmv_db3", 14 }, { "cmv_db4", 15 }, { "cmv_db5", 16 },
    { "cmv_db6", 17 }, { "cmv_vb", 31 }, { "cmv_t01", 0 }, { "cmv_t02", 0 }, { "cmv_t03", 0 },
    { "cmv_t04", 0 }, { "cmv_t05", 0 }, { "cmv_t06", 0 }, { "cmv_t07", 0 }, { "cmv_t08", 0 },
    { "cmv_t09", 0 }, { "cmv_t10", 0 }, { "cmv_t11", 0 }, { "cmv_t12", 0 }, { "cmv_vbr", 0 },
    { "cmv_vbd", 0 }, { "cmv_lkg", 0 }, { "cmv_clk", 0 },
    // stm: slots 207-216
    { "stm_db1", 12 }, { "stm_db2", 13 }, { "stm_db3", 14 }, { "stm_db4", 15 }, { "stm_db5", 16 },
    { "stm_db6", 17 }, { "stm_db7", 18 }, { "stm_brl", 19 }, { "stm_vb", 31 }, { "stm_ch", 30 },
    // pgo: slots 217-229
    { "pgo_st1", 12 }, { "pgo_st2", 13 }, { "pgo_st3", 14 }, { "pgo_st4", 15 }, { "pgo_st5", 16 },
    { "pgo_st6", 17 }, { "pgo_st7", 18 }, { "pgo_st8", 19 }, { "pgo_st9", 20 }, { "pgo_oct", 66 },
    { "pgo_soc", 70 }, { "pgo_cun", 71 }, { "pgo_trm", 31 },
    // orx: slots 230-303
    { "orx_p11", 12 }, { "orx_p12", 0 }, { "orx_p13", 0 }, { "orx_p14", 0 }, { "orx_p15", 0 },
    { "orx_p16", 0 }, { "orx_p17", 0 }, { "orx_p18", 0 }, { "orx_p19", 0 }, { "orx_p21", 13 },
    { "orx_p22", 0 }, { "orx_p23", 0 }, { "orx_p24", 0 }, { "orx_p25", 0 }, { "orx_p26", 0 },
    { "orx_p27", 0 }, { "orx_p28", 0 }, { "orx_p29", 0 }, { "orx_p31", 14 }, { "orx_p32", 0 },
    { "orx_p33", 0 }, { "orx_p34", 0 }, { "orx_p35", 0 }, { "orx_p36", 0 }, { "orx_p37", 0 },
    { "orx_p38", 0 }, { "orx_p39", 0 }, { "orx_p41", 15 }, { "orx_p42", 0 }, { "orx_p43", 0 },
    { "orx_p44", 0 }, { "orx_p45", 0 }, { "orx_p46", 0 }, { "orx_p47", 0 }, { "orx_p48", 0 },
    { "orx_p49", 0 }, { "orx_p51", 16 }, { "orx_p52", 0 }, { "orx_p53", 0 }, { "orx_p54", 0 },
    { "orx_p55", 0 }, { "orx_p56", 0 }, { "orx_p57", 0 }, { "orx_p58", 0 }, { "orx_p59", 0 },
    { "orx_p61", 17 }, { "orx_p62", 0 }, { "orx_p63", 0 }, { "orx_p64", 0 }, { "orx_p65", 0 },
    { "orx_p66", 0 }, { "orx_p67", 0 }, { "orx_p68", 0 }, { "orx_p69", 0 }, { "orx_p71", 18 },
    { "orx_p72", 0 }, { "orx_p73", 0 }, { "orx_p74", 0 }, { "orx_p75", 0 }, { "orx_p76", 0 },
    { "orx_p77", 0 }, { "orx_p78", 0 }, { "orx_p79", 0 }, { "orx_p81", 19 }, { "orx_p82", 0 },
    { "orx_p83", 0 }, { "orx_p84", 0 }, { "orx_p85", 0 }, { "orx_p91", 20 }, { "orx_p92", 0 },
    { "orx_p93", 0 }, { "orx_p94", 0 }, { "orx_p95", 0 }, { "orx_g00", 0 },
    // tpn: slots 304-313
    { "tpn_tp", 0 }, { "tpn_atk", 0 }, { "tpn_rel", 0 }, { "tpn_hrd", 0 }, { "tpn_bit", 0 }, { "tpn_met", 0 },
    { "tpn_res", 0 }, { "tpn_off", 0 }, { "tpn_hip", 0 }, { "tpn_plv", 0 },
    // rdp: slots 314-319
    { "rdp_atk", 0 }, { "rdp_rel", 0 }, { "rdp_rtm", 0 }, { "rdp_hrd", 0 }, { "rdp_plv", 0 },
    { "rdp_res", 0 },
    // elg: slots 320-332
    { "elg_hcut", 0 }, { "elg_hres", 0 }, { "elg_hoff", 0 }, { "elg_hwid", 0 }, { "elg_sdmp", 0 },
    { "elg_sdet", 0 }, { "elg_pucm", 0 }, { "elg_rell", 0 }, { "elg_stun", 0 }, { "elg_sres", 0 },
    { "elg_knlv", 0 }, { "elg_pnlv", 0 }, { "elg_dyna", 0 },
    // clx: slots 333-339
    { "clx_ab", 31 }, { "clx_cd", 30 }, { "clx_sf", 66 }, { "clx_md", 70 }, { "clx_tr", 71 },
    { "clx_br", 72 }, { "clx_lv", 12 },
    // fmp: slot 340
    { "fmp_tp", 0 },
    // rkp: slot 341
    { "rkp_dec", 0 },
    // brs: slots 342-349
    { "brs_p00", 0 }, { "brs_p07", 0 }, { "brs_p01", 0 }, { "brs_p02", 0 }, { "brs_p03", 0 },
    { "brs_p04", 0 }, { "brs_p05", 0 }, { "brs_p06", 0 },
    // vas: slots 350-417
    { "vas_p00", 0 }, { "vas_p01", 0 }, { "vas_p02", 0 }, { "vas_p03", 0 }, { "vas_p04", 0 },
    { "vas_p05", 0 }, { "vas_p06", 0 }, { "vas_p07", 0 }, { "vas_p08", 0 }, { "vas_p09", 0 },
    { "vas_p10", 0 }, { "vas_p11", 0 }, { "vas_p12", 0 }, { "vas_p13", 0 }, { "vas_p14", 0 },
    { "vas_p15", 0 }, { "vas_p16", 0 }, { "vas_p17", 0 }, { "vas_p18", 0 }, { "vas_p19", 0 },
    { "vas_p20", 0 }, { "vas_p21", 0 }, { "vas_p22", 0 }, { "vas_p23", 21 }, { "vas_p24", 22 },
    { "vas_p25", 12 }, { "vas_p26", 13 }, { "vas_p27", 14 }, { "vas_p28", 0 }, { "vas_p29", 0 },
    { "vas_p30", 0 }, { "vas_p31", 0 }, { "vas_p32", 0 }, { "vas_p33", 0 }, { "vas_p34", 0 },
    { "vas_p35", 0 }, { "vas_p36", 0 }, { "vas_p37", 0 }, { "vas_p38", 0 }, { "vas_p39", 0 },
    { "vas_p40", 0 }, { "vas_p41", 0 }, { "vas_p42", 0 }, { "vas_p43", 0 }, { "vas_p44", 0 },
    { "vas_p45", 0 }, { "vas_p46", 0 }, { "vas_p47", 0 }, { "vas_p48", 0 }, { "vas_p49", 0 },
    { "vas_p50", 0 }, { "vas_p51", 0 }, { "vas_p52", 0 }, { "vas_p53", 0 }, { "vas_p54", 0 },
    { "vas_p55", 0 }, { "vas_p56", 0 }, { "vas_p57", 0 }, { "vas_p58", 0 }, { "vas_p59", 0 },
    { "vas_p60", 0 }, { "vas_p61", 0 }, { "vas_p62", 0 }, { "vas_p63", 0 }, { "vas_p64", 0 },
    { "vas_p65", 0 }, { "vas_p66", 0 }, { "vas_p67", 0 },
    // smr: slots 418-427
    { "smr_p00", 0 }, { "smr_p01", 0 }, { "smr_p02", 0 }, { "smr_p03", 0 }, { "smr_p04", 0 },
    { "smr_p05", 0 }, { "smr_p06", 0 }, { "smr_p07", 0 }, { "smr_p08", 0 }, { "smr_p09", 0 },
} };
