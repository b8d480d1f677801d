#include "sample_texts.h"

namespace quorvane::tools {

SampleTexts sampleTextsFor(AppLanguage language) {
    switch (language.value()) {
    case AppLanguage::Chinese:
        return {u"用你的语言看世界"_qs,
                u"多国央行释放暂停加息信号，全球市场企稳；航运成本今年首次回落。"_qs,
                u"搜索新闻"_qs, u"气候峰会"_qs, u"财经"_qs, u"突发新闻提醒"_qs,
                u"两国首都之间的铁路正式开通"_qs, u"已保存，可离线阅读"_qs};
    case AppLanguage::English:
        break;
    case AppLanguage::Russian:
        return {u"Мир на вашем языке"_qs,
                u"Рынки стабилизировались после сигналов центробанков о паузе в повышении ставок; стоимость перевозок снизилась впервые в этом году."_qs,
                u"Поиск новостей"_qs, u"климатический саммит"_qs, u"Экономика"_qs, u"Срочные новости"_qs,
                u"Открыта железная дорога между двумя столицами"_qs, u"Сохранено для чтения офлайн"_qs};
    case AppLanguage::French:
        return {u"Le monde dans votre langue"_qs,
                u"Les marchés se stabilisent alors que les banques centrales annoncent une pause dans la hausse des taux ; le coût du fret baisse pour la première fois cette année."_qs,
                u"Rechercher des articles"_qs, u"sommet sur le climat"_qs, u"Économie"_qs, u"Alertes info"_qs,
                u"Une liaison ferroviaire relie deux capitales"_qs, u"Enregistré pour la lecture hors ligne"_qs};
    case AppLanguage::German:
        return {u"Die Welt in Ihrer Sprache"_qs,
                u"Die Märkte beruhigen sich, da Zentralbanken eine Zinspause signalisieren; die Frachtkosten sinken erstmals in diesem Jahr."_qs,
                u"Nachrichten suchen"_qs, u"Klimagipfel"_qs, u"Wirtschaft"_qs, u"Eilmeldungen"_qs,
                u"Bahnverbindung zwischen zwei Hauptstädten eröffnet"_qs, u"Für das Offline-Lesen gespeichert"_qs};
    case AppLanguage::Spanish:
        return {u"El mundo en tu idioma"_qs,
                u"Los mercados se estabilizan mientras los bancos centrales señalan una pausa en las subidas de tipos; los costes de transporte bajan por primera vez este año."_qs,
                u"Buscar noticias"_qs, u"cumbre del clima"_qs, u"Economía"_qs, u"Alertas de última hora"_qs,
                u"Se inaugura un enlace ferroviario entre dos capitales"_qs, u"Guardado para leer sin conexión"_qs};
    case AppLanguage::Arabic:
        return {u"العالم بلغتك"_qs,
                u"استقرار الأسواق مع إشارة البنوك المركزية إلى التوقف عن رفع أسعار الفائدة، وتراجع تكاليف الشحن لأول مرة هذا العام."_qs,
                u"ابحث في الأخبار"_qs, u"قمة المناخ"_qs, u"اقتصاد"_qs, u"تنبيهات الأخبار العاجلة"_qs,
                u"افتتاح خط سكة حديد بين عاصمتين"_qs, u"تم الحفظ للقراءة دون اتصال"_qs};
    case AppLanguage::Hindi:
        return {u"आपकी भाषा में दुनिया"_qs,
                u"केंद्रीय बैंकों द्वारा ब्याज दरों में बढ़ोतरी रोकने के संकेत से बाज़ार स्थिर; इस साल पहली बार माल ढुलाई की लागत घटी।"_qs,
                u"ख़बरें खोजें"_qs, u"जलवायु शिखर सम्मेलन"_qs, u"व्यापार"_qs, u"ब्रेकिंग न्यूज़ अलर्ट"_qs,
                u"दो राजधानियों के बीच रेल लिंक शुरू"_qs, u"ऑफ़लाइन पढ़ने के लिए सहेजा गया"_qs};
    case AppLanguage::Japanese:
        return {u"あなたの言葉で世界を"_qs,
                u"各国の中央銀行が利上げ停止を示唆し、市場は落ち着きを取り戻した。輸送コストは今年初めて低下。"_qs,
                u"ニュースを検索"_qs, u"気候サミット"_qs, u"経済"_qs, u"速報通知"_qs,
                u"二つの首都を結ぶ鉄道が開通"_qs, u"オフライン用に保存しました"_qs};
    case AppLanguage::Korean:
        return {u"당신의 언어로 보는 세계"_qs,
                u"중앙은행들이 금리 인상 중단을 시사하면서 시장이 안정을 찾았고, 해운 비용은 올해 처음으로 하락했다."_qs,
                u"뉴스 검색"_qs, u"기후 정상회의"_qs, u"경제"_qs, u"속보 알림"_qs,
                u"두 수도를 잇는 철도 개통"_qs, u"오프라인으로 읽도록 저장했습니다"_qs};
    case AppLanguage::Uyghur:
        return {u"دۇنيا سىزنىڭ تىلىڭىزدا"_qs,
                u"مەركىزىي بانكىلار ئۆسۈم نىسبىتىنى ئاشۇرۇشنى توختىتىدىغانلىقىنى بىلدۈرگەندىن كېيىن بازار مۇقىملاشتى."_qs,
                u"خەۋەر ئىزدەش"_qs, u"كېلىمات يىغىنى"_qs, u"ئىقتىساد"_qs, u"جىددىي خەۋەر ئۇقتۇرۇشى"_qs,
                u"ئىككى پايتەخت ئارىسىدا تۆمۈر يول ئېچىلدى"_qs, u"تورسىز ئوقۇش ئۈچۈن ساقلاندى"_qs};
    }
    return {u"The world in your language"_qs,
            u"Markets steady as central banks signal a pause in rate rises; shipping costs ease for the first time this year."_qs,
            u"Search stories"_qs, u"climate summit"_qs, u"Business"_qs, u"Breaking news alerts"_qs,
            u"Rail link opens between two capitals"_qs, u"Saved for offline reading"_qs};
}

} // namespace quorvane::tools
